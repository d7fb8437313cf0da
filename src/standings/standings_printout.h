// The printout of the standings: every ranked entrant, withdrawn ones last, with the points
// and the tie-breaks that apply in the tournament (standings/tie_breaks.h).
#pragma once

#include <string>

#include "core/tournament_state.h"

namespace palvio::standings {

// The heading "Classifica del Turno %2d°" with currentRound, the column titles, a rule, then
// one line per entry of `ranking` (entrantCount of them): rank, the name cut to 29 characters
// (the team name in a team tournament) and the numbers, the disc balance always signed.
// CP437, CR LF line ends, no page feed.
std::string standingsPrintout(const core::TournamentState& state);

}  // namespace palvio::standings
