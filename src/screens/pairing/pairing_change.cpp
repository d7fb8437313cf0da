/*
 * Carries out an exchange of two entrants in stages: pick both, build the changed table apart from
 * the state, then ask about each warning that table raises. Only a table that passes all of this
 * reaches `save`, so leaving at an earlier point needs nothing undone. When no table can be built,
 * a notice is shown and the command ends.
 */
#include "screens/pairing/pairing_change.h"

#include <optional>
#include <string>
#include <tuple>

#include "console/dialog.h"
#include "console/error_notice.h"
#include "core/slot_text.h"
#include "pairing/manual_change.h"
#include "screens/pairing/entrant_chooser.h"

namespace palvio::screens {

namespace {

constexpr std::size_t kGameNameWidth = 22;

// The first 22 characters of an entrant's name without its trailing spaces.
std::string gameName(const core::TournamentState& state, int entrant) {
  const int slot = core::firstSlotOf(state, entrant);
  // An entrant number that maps outside the roster yields an empty name instead of an index out of
  // range.
  if (slot < 0 || slot >= core::kRosterSlots) return {};
  std::string name(core::slotText(state.roster[static_cast<std::size_t>(slot)], kGameNameWidth));
  // For an all-blank name find_last_not_of gives npos, npos + 1 wraps to 0, and the erase empties
  // the string.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

const char* reasonText(pairing::ChangeWarning warning) {
  switch (warning) {
    case pairing::ChangeWarning::kRepeat:
      return "Incontro gi\x85 disputato :";
    case pairing::ChangeWarning::kForbidden:
      return "Incontro vietato :";
    case pairing::ChangeWarning::kWithdrawnAgainstActive:
      return "Ritirato contro chi gioca :";
  }
  return "";
}

bool confirmed(console::Console& console, const core::TournamentState& state,
               const pairing::WarnedGame& warned) {
  const std::string game =
      gameName(state, warned.game.black) + " - " + gameName(state, warned.game.white);
  // ESC ends the question too, and like N it is not kYes, so it counts as a refusal.
  return console::ask(console, {.frame = {14, 10, 67, 15, "ATTENZIONE", platform::kBlack}},
                      {reasonText(warned.warning), game, "Confermare il cambio ? (S/N)"},
                      /*escapeAccepted=*/true) == console::Answer::kYes;
}

}  // namespace

void changePairings(console::Console& console, const core::TournamentState& state,
                    const SaveChangedRound& save) {
  const bool teams = state.teamMode == core::TeamMode::kTeams;
  const std::optional<int> first =
      chooseEntrant(console, state, teams ? "Squadra da Spostare" : "Giocatore da Spostare");
  if (!first) return;
  const std::optional<int> second = chooseEntrant(console, state, "Scambiare con");
  if (!second) return;
  const std::optional<pairing::PairingTable> changed =
      pairing::withEntrantsExchanged(state, *first, *second);
  if (!changed) {
    console::showErrorNotice(console, 27, 54, {"Giocatore ripetuto !!"});
    return;
  }
  // One refusal drops the whole change, including the warnings already confirmed.
  for (const pairing::WarnedGame& warned : pairing::changeWarnings(state, *changed))
    if (!confirmed(console, state, warned)) return;
  std::ignore = save(*changed);  // a failed save was told by the disk-error prompt
}

}  // namespace palvio::screens
