// The entrant list of the entry screen ("Inserimento Giocatori"): the rows of players (or of
// team names and their three boards), edited in place with the name look-up beside them.
#pragma once

#include <functional>

#include "console/console.h"
#include "core/tournament_state.h"
#include "screens/registration/lookup_window.h"

namespace palvio::screens {

// What the list asks of its command: to keep the rows as they stand (each time the list grows
// or shrinks), and to save the field on leaving (true when it was saved; `slots` becomes the
// slot count of the field as completed).
struct EntrantSaves {
  std::function<void(int slots)> keepRows;
  std::function<bool(int initialSlots, int& slots)> saveField;
};

// Adds the list's keys to the bottom line, opens the look-up window and the list window over
// the "Nome Torneo" window, and runs the list on the first `slotCount` roster slots (4 per
// team in team mode) until the director leaves it with ESC and the entrants are saved
// (saves.saveField); in team mode ESC counts only while the rows make whole teams, and it counts
// only while every row has a name (firstBlankEntrant): otherwise the notice "Riga N vuota!!"
// ("Squadra N incompleta!!") names the first blank row and the cursor goes to it. Closes both
// windows and returns the saved slot count. While a round file exists (lastRound > 0) rows
// can be corrected but not deleted, and the list grows only where it takes late entrants
// (registration::takesLateEntries): at its end, where a row typed now may be deleted again; in
// a round robin ENTER on its last row says why it does not grow. The BYE row can be reached
// but not changed or deleted, and no key makes a row hold the BYE text (entrant_rows.h). The rows
// are also kept (saves.keepRows) each time the list grows or shrinks before round 1.
//
// While no round file exists, Ctrl+R seeds the list: the entrants by their rating in the
// look-up's name list (registration/seeding.h), shown at once from the first row and kept
// (saves.keepRows); Ctrl+R again puts them back in the order they had, unless the list grew
// or shrank meanwhile (then its order is the entry order, and Ctrl+R seeds again).
int editEntrantList(console::Console& console, core::TournamentState& state, LookupState& lookup,
                    const EntrantSaves& saves, int slotCount);

}  // namespace palvio::screens
