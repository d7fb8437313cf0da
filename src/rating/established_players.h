// Ratings of the players the database already knows. Unstable players (at most 15 rated
// games) take a weighted mean of their rating and a performance rating; stable players move
// by an expected-score term and a disc-margin term, with a cap on losses, a no-loss rule for
// players who scored above expectation, and compensation for the opponents of players who
// improved sharply. The stable stage then gives every player a category letter and writes
// the final database lines of all the tournament's players into the work file.
#pragma once

#include "rating/rating_state.h"

namespace palvio::rating {

// Rates the category 1 records that have games, then writes the work file and refreshes the
// records from it.
void rateUnstablePlayers(RatingState& state);

// Rates the records of category 2 and up and leaves the final DatabaseEntry lines of every
// record in the work file. The records are not refreshed afterwards. The records are those an
// intake filled: their games' opponents are known from the parsed report.
void rateStablePlayers(RatingState& state);

}  // namespace palvio::rating
