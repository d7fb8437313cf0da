/*
 * Finds a ranked entrant's name through the first roster slot that belongs to it.
 */
#include "standings/roster_names.h"

#include "core/slot_text.h"

namespace palvio::standings {

std::string_view entrantName(const core::Tournament& state, int entrant, std::size_t width) {
  return core::rosterSlotText(state, core::firstSlotOf(state, entrant), width);
}

}  // namespace palvio::standings
