// The tournament intake: Rating.TXT turned into one PlayerRecord per player, with the games of
// the tournament that count, and each player and opponent given the values of the file looked
// in (Palvio.DBA the first time, the work file Temp.DBA afterwards).
#pragma once

#include "rating/progress.h"
#include "rating/rating_state.h"
#include "rating/report_blocks.h"

namespace palvio::rating {

enum class IntakeEnd { kLoaded, kAlreadyComputed };

// Fills ratingTitle, ratingCount and the records from the report, calling `loaded` with the
// count as records close. In database mode it ends with kAlreadyComputed when the database
// header names this tournament. Every record keeps at most 50 games; games against a player
// whose letter is S are left out; at most 300 records are read.
IntakeEnd loadRatingReport(RatingState& state, LookupMode mode, const ProgressCounter& loaded = {});

}  // namespace palvio::rating
