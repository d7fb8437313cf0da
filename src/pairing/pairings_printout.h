// The printout of the round just paired: a heading with the round number, then one line per
// game (per board in a team event) with the two names and blanks where the director writes
// the disc scores.
#pragma once

#include <string>

#include "core/tournament_state.h"

namespace palvio::pairing {

// "\r\n  *********************** TURNO %2d ***********************\r\n\r\n" with
// currentRound, then per line "  ", the first name, " __ / __  ", the second name, "\r\n";
// each name is its roster text cut to 23 characters. Nothing follows the last line.
std::string pairingsPrintout(const core::TournamentState& state);

}  // namespace palvio::pairing
