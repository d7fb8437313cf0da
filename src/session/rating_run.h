// The CalcRat batch run: the tournament date, then the rating pipeline (intake, newcomers,
// unstable and stable players, database update) on the plain console, each stage announced
// by its message. It is started after the banner, the hint and the key wait.
#pragma once

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "rating/rating_state.h"

namespace palvio::session {

// The table of 300 records as the out-of-memory message has always sized it (46 bytes a
// record, the games apart).
inline constexpr unsigned long kRatingTableBytes = 13800;

// The exit status of the run: 0 when the ratings are computed and the database rewritten,
// and 0 too when Rating.TXT is missing or the tournament was computed before (nothing is
// written then); 1 when the date was not typed, memory ran out, Rating.TXT is there but could
// not be read, or the database could not be read or stored (Palvio.DBA and Palvio.DBK are then
// as they were).
int runRatingCalculation(platform::PlainConsole& console, platform::DataDir& files,
                         platform::MemoryInfo& memory);

// The same run searching its files and ordering the new database by `methods`.
int runRatingCalculation(platform::PlainConsole& console, platform::DataDir& files,
                         platform::MemoryInfo& memory, const rating::SearchMethods& methods);

}  // namespace palvio::session
