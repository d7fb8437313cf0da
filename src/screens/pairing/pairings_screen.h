// The list of the round just paired, inside the window "Accoppiamenti": one game per pair of
// rows, or in a team event the three boards of each pair of teams, scrolled a pair at a
// time, with F1 help and printing on "S".
#pragma once

#include <functional>

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/printer.h"

namespace palvio::screens {

inline constexpr int kPairsPerPage = 9;
inline constexpr int kTeamPairsPerPage = 5;
inline constexpr int kPairingsHelpContext = 3;

// What the pairing list offers besides printing, each when given: "V" (either case) edits
// the forbidden pairs; "C" changes the round by hand (pairing_change.h), after which the list
// shows the round as the state then holds it.
struct PairingListCommands {
  std::function<void()> editForbidden;
  std::function<void()> changePairs;
};

// Runs in the open "Accoppiamenti" window (columns 2-78, rows 3-24) until ESC. Pair i of the
// page: individual, row 2 + 2i; team, rows 2 + 4i .. 4 + 4i, one board per row; black's
// name at column 2, "Versus" at column 35, white's name at column 46, yellow on blue.
// Down scrolls one pair while pairs remain below the page, Up one pair back; "S" (either
// case) prints the pairings; F1 opens help context 3; any other key redraws. Row 25 offers
// the `commands` given beside printing: "V - Incontri Vietati" at column 45, "C - Cambio" at
// column 66.
void showPairings(console::Console& console, const core::TournamentState& state,
                  platform::PrinterPort& printer, const PairingListCommands& commands = {});

// Row 25 of the pairing list: "S - Stampa Accoppiamenti", padded to 60 characters.
void drawPairingsKeyLine(platform::Screen& screen);

}  // namespace palvio::screens
