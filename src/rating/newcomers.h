// Newcomer ratings: a first rating for every player of the tournament the database lacks
// (category 0), found by a start value from the rated opponents, an iteration in which the
// newcomers serve as each other's opponents, and a final average with the performance rating.
#pragma once

#include "rating/progress.h"
#include "rating/rating_state.h"

namespace palvio::rating {

// The iteration stops after this many passes when the newcomers' values keep moving (as two
// newcomers who met only each other do for ever).
inline constexpr int kMaxIterations = 100;

// Changes the ratings of the newcomer records and leaves the work file holding every player's
// current rating, the records refreshed from it. Calls `iterations` with the pass's number,
// from 0, after every pass.
void rateNewcomers(RatingState& state, const ProgressCounter& iterations = {});

}  // namespace palvio::rating
