// The tournament intake: Rating.TXT turned into one PlayerRecord per player, with the games of
// the tournament that count, and each player and opponent given the values of the file looked
// in (Palvio.DBA the first time, the work file Temp.DBA afterwards).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/plain_console.h"
#include "rating/rating_state.h"
#include "rating/report_blocks.h"

namespace palvio::rating {

inline constexpr std::string_view kReportFile = "Rating.TXT";
inline constexpr std::string_view kDatabaseFile = "Palvio.DBA";

// Reads Rating.TXT and Palvio.DBA into the state. The exit status of the run when it must
// end here, after its message: 0 when Rating.TXT is missing, 1 when Rating.TXT is there but
// cannot be read, or Palvio.DBA is there but cannot be read (taken for missing, its players
// would all be rated as newcomers and the database rebuilt without them).
std::optional<int> openRatingFiles(RatingState& state, platform::DataDir& files,
                                   platform::PlainConsole& console);

enum class IntakeEnd { kLoaded, kAlreadyComputed };

// Fills ratingTitle, ratingCount and the records from the report. In database mode it shows
// "Giocatori caricati" as records close, and ends with kAlreadyComputed, after its message,
// when the database header names this tournament. Every record keeps at most 50 games; games
// against a player whose letter is S are left out; at most 300 records are read.
IntakeEnd loadRatingReport(RatingState& state, platform::PlainConsole& console, LookupMode mode);

}  // namespace palvio::rating
