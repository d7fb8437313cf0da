// The games against the BYE in result entry: the BYE never plays, so its game is filled in as
// won by its opponent, and no score may make the BYE the winner.
#pragma once

#include "core/records.h"
#include "core/tournament_state.h"

namespace palvio::standings {

// Fills every scored game of currentRound (scoredGames) that has the BYE on one side and no
// digit typed in either field: 64 for the other player and 00 for the BYE, or 00 for both
// when the other player is withdrawn by this round (individual tournament). Games with
// anything typed are left as they are.
void fillByeGames(core::TournamentState& state);

// Fills every scored game of currentRound with no digit typed in which a side is absent
// (isAbsentIn): not played, won by the other side when it is in play, else lost by both (the
// BYE's game of an absent player among them). Run before fillByeGames.
void fillAbsentGames(core::TournamentState& state);

// True when `game` has the BYE on one side and gives it more discs than its opponent.
bool byeWins(const core::TournamentState& state, const core::PairingRecord& game);

}  // namespace palvio::standings
