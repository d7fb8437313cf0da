#include "standings/roster_names.h"

#include "core/slot_text.h"

namespace palvio::standings {

std::string_view entrantName(const core::TournamentState& state, int entrant, std::size_t width) {
  return core::rosterSlotText(state, core::firstSlotOf(state, entrant), width);
}

std::string paddedName(std::string_view name, std::size_t width) {
  std::string text(name.substr(0, width));
  text.resize(width, ' ');
  return text;
}

}  // namespace palvio::standings
