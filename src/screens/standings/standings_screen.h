// The standings screen "CLASSIFICA": the ranking with its tie-break columns, 19 entrants a
// page, scrolled one line at a time, printed on "S". The menu opens it, and so does result
// entry once a round's results are stored.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/printer.h"

namespace palvio::screens {

inline constexpr int kStandingsLinesPerPage = 19;
inline constexpr int kStandingsHelpContext = 6;

// Shows `ranking` as it is in the window (columns 2-78, rows 2-24) with the cursor hidden until
// ESC; "S - Stampa Classifica" on the status line. Down
// scrolls while the last entrant is below the page, Up while the first is above it; "S"
// (either case) prints the whole ranking or says "Stampante non Pronta!!"; F1 opens help
// context 6; every other key only redraws. Changes no tournament data.
void showStandings(console::Console& console, const core::TournamentState& state,
                   platform::PrinterPort& printer);

}  // namespace palvio::screens
