// The printout of the round just paired: a heading with the round number, then one line per
// game (per board in a team event) with the two names and blanks where the director writes
// the disc scores.
#pragma once

#include <string>

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/printer.h"

namespace palvio::pairing {

// "\r\n  *********************** TURNO %2d ***********************\r\n\r\n" with
// currentRound, then per line "  ", the first name, " __ / __  ", the second name, "\r\n";
// each name is its roster text cut to 23 characters. Nothing follows the last line.
std::string pairingsPrintout(const core::TournamentState& state);

// Prints it when the printer is ready, else shows "Stampante non Pronta!!" and prints nothing.
void printPairings(console::Console& console, const core::TournamentState& state,
                   platform::PrinterPort& printer);

}  // namespace palvio::pairing
