// The tournament intake: Rating.TXT turned into one PlayerRecord per player, with the games of
// the tournament that count, and each player and opponent given the values of the file looked
// in (Palvio.DBA the first time, the work file Temp.DBA afterwards).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "rating/progress.h"
#include "rating/rating_state.h"
#include "rating/report_blocks.h"

namespace palvio::rating {

inline constexpr std::string_view kReportFile = "Rating.TXT";
inline constexpr std::string_view kDatabaseFile = "Palvio.DBA";

// How the reading of the run's files ended. A report that is there but cannot be read is a
// disk fault, not a tournament without a report; a database that cannot be read must not be
// taken for missing, or its players would all be rated as newcomers and the database rebuilt
// without them.
enum class RatingFiles { kRead, kReportMissing, kReportUnreadable, kDatabaseUnreadable };

// Reads Rating.TXT and Palvio.DBA into the state; without Palvio.DBA the state has no
// database.
RatingFiles openRatingFiles(RatingState& state, platform::DataDir& files);

enum class IntakeEnd { kLoaded, kAlreadyComputed };

// Fills ratingTitle, ratingCount and the records from the report, calling `loaded` with the
// count as records close. In database mode it ends with kAlreadyComputed when the database
// header names this tournament. Every record keeps at most 50 games; games against a player
// whose letter is S are left out; at most 300 records are read.
IntakeEnd loadRatingReport(RatingState& state, LookupMode mode,
                           const ProgressCounter& loaded = {});

}  // namespace palvio::rating
