/*
 * Returns a view into the state's own roster bytes, so it must not outlive that state.
 */
#include "pairing/roster_text.h"

#include <cstring>

namespace palvio::pairing {

std::string_view rosterText(const core::TournamentState& state, int slot) {
  if (slot < 0 || slot >= core::kRosterSlots) return {};
  const auto& text = state.roster[static_cast<std::size_t>(slot)].text;
  return {text.data(), strnlen(text.data(), text.size())};
}

}  // namespace palvio::pairing
