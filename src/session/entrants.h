// "Inserimento Giocatori" / "Inserimento Squadre" as a command: the entry screen edits the
// field, and the command keeps its rows and saves it, then brings the tournament and its
// reports in line with the files.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/files.h"
#include "screens/registration/lookup_window.h"

namespace palvio::session {

// The entry screen with the saves below; afterwards the tournament holds only the rounds left
// on file, and the reports follow them.
void enterEntrants(console::Console& console, core::TournamentState& state,
                   platform::DataDir& files, screens::LookupState& lookup);

// The whole of leaving the list, `initialSlots` being the slot count when the screen opened.
// A list grown while round files exist takes late entrants (registration/late_entries.h):
// Palvio6.Dat, Palvio1.Dat, Palvio5.Dat and Palvio2.Dat are saved together, Palvio2.Dat the
// commit point, each late entrant scoring a draw's point for every round missed when
// `drawPoints`. Otherwise:
// while no round file exists (lastRound 0) the field is completed; when the slot count
// differs from the initial one every round file is deleted and lastRound set to 0. Then the
// withdrawal list is rebuilt (keeping the later withdrawals while round files stay, and kept
// as it stands once late entries have grown the field),
// Palvio1.Dat (tournamentName and the slots) and Palvio2.Dat are saved together, Palvio2.Dat
// the commit point, and resultsComplete set to 1. `slotCount` becomes the slot count of the
// field as completed. False when a round file could not be deleted or a file could not be
// written: resultsComplete and entrantCount are then untouched, lastRound says which round
// files are left, and both files are as they were.
bool saveEntrants(core::TournamentState& state, platform::DataDir& files, int initialSlots,
                  int& slotCount, bool drawPoints = false);

}  // namespace palvio::session
