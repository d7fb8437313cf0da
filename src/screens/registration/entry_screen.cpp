/*
 * Runs the entry screen in two steps, the tournament name and then the entrant list, which opens
 * over the still open name window. ESC in the name editor skips the list, and entrantCount keeps
 * its value.
 */
#include "screens/registration/entry_screen.h"

#include <algorithm>

#include "console/dialog.h"
#include "console/window.h"
#include "screens/registration/entrant_list.h"
#include "screens/registration/key_line.h"
#include "screens/registration/tournament_name_editor.h"

namespace palvio::screens {

void entryScreen(console::Console& console, core::TournamentState& state, LookupState& lookup,
                 const EntrantSaves& saves) {
  // The screen works on roster slots: four per team.
  const int slotCount = std::clamp(core::slotCount(state), 0, core::kMaxPlayers);

  // Drawing the key line leaves the text window on the whole screen, so it has to come before the
  // name window opens.
  drawNameKeys(console.screen);
  const console::Window nameWindow(console, {3, 2, 77, 4, "Nome Torneo", platform::kBlue});
  console::setCursorVisible(console, true);

  if (editTournamentName(console, state)) {
    const int saved = editEntrantList(console, state, lookup, saves, slotCount);
    // The list counts roster slots: in team mode 24 saved slots make 6 teams.
    state.entrantCount = static_cast<std::int16_t>(saved / core::slotsPerEntrant(state));
  }
  console::setCursorVisible(console, false);
}

bool askLateEntrantsDrawPoints(console::Console& console) {
  return console::ask(console, console::twoLineQuestion(platform::kBlack),
                      {"Turni saltati dai nuovi:", "punti della patta ? (S/N)"},
                      /*escapeAccepted=*/true) == console::Answer::kYes;
}

}  // namespace palvio::screens
