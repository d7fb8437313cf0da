#include "standings/roster_names.h"

#include "reports/report_inputs.h"

namespace palvio::standings {

std::string_view slotName(const core::TournamentState& state, int slot, std::size_t width) {
  if (slot < 0 || slot >= core::kRosterSlots) return {};
  return reports::slotText(state.roster[static_cast<std::size_t>(slot)], width);
}

std::string_view entrantName(const core::TournamentState& state, int entrant, std::size_t width) {
  return slotName(state, core::firstSlotOf(state, entrant), width);
}

std::string paddedName(std::string_view name, std::size_t width) {
  std::string text(name.substr(0, width));
  text.resize(width, ' ');
  return text;
}

}  // namespace palvio::standings
