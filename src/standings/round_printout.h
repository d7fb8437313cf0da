// The printout of a round with its results, offered when the results are stored: a heading
// with the round number, then one line per game (per board in a team tournament) with the two
// names and the disc scores.
#pragma once

#include <string>

#include "core/tournament_state.h"

namespace palvio::standings {

// "\r\n  *********************** TURNO %2d ***********************\r\n\r\n" with currentRound,
// then per game "  ", black's name cut to 23 characters, "  ", the scores as "%s--%s", "  ",
// white's name cut to 23 characters and "\r\n". Team tournaments list the board games only,
// three lines per match, without team names. Nothing follows the last line.
std::string roundPrintout(const core::TournamentState& state);

}  // namespace palvio::standings
