/*
 * Takes one rating run from the date prompt to the new database, with a single RatingState handed
 * from stage to stage. The stages run in a fixed order: the intake fills the records, then
 * newcomers, unstable and stable players are rated, then the database is updated. The run returns
 * 0 when it completes or the tournament was already computed, and 1 when the date, the memory or
 * the update fails.
 */
#include "rating/rating_run.h"

#include <new>
#include <string_view>

#include "platform/out_of_memory.h"
#include "rating/database_update.h"
#include "rating/established_players.h"
#include "rating/newcomers.h"
#include "rating/progress.h"
#include "rating/rating_date.h"
#include "rating/rating_intake.h"

namespace palvio::rating {

namespace {

constexpr std::string_view kCompleted = "\r\n\r\n\r\n Calcolo Rating Completato!\r\n\r\n";

void announce(platform::PlainConsole& console, std::string_view breaks, std::string_view line) {
  console.write(breaks);
  console.write(line);
}

}  // namespace

int runRatingCalculation(platform::PlainConsole& console, platform::DataDir& files,
                         platform::MemoryInfo& memory) {
  return runRatingCalculation(console, files, memory, SearchMethods{});
}

int runRatingCalculation(platform::PlainConsole& console, platform::DataDir& files,
                         platform::MemoryInfo& memory, const SearchMethods& methods) {
  const std::optional<RatingDate> date = askRatingDate(console);
  if (!date) {
    console.write(kDateNotTyped);
    return 1;
  }

  RatingState state;
  state.methods = methods;
  state.ratingDate = *date;
  try {
    // The table gets its full 300 records before any file is opened, so a shortage of memory here
    // ends the run with a message and status 1.
    state.ratingTable.resize(kMaxRatingPlayers);
  } catch (const std::bad_alloc&) {
    platform::printOutOfMemory(console, kRatingTableBytes, memory.largestFreeBlock());
    return 1;
  }

  announce(console, "\r\n\r\n\r\n", kIntakeLine);
  // A status held here ends the run with that value; an empty one lets it go on.
  if (const auto status = openRatingFiles(state, files, console)) return *status;
  // An already computed tournament leaves here with 0, before any rating stage or the update.
  if (loadRatingReport(state, console, LookupMode::kDatabase) == IntakeEnd::kAlreadyComputed)
    return 0;

  announce(console, "\r\n\r\n", kNewcomersLine);
  rateNewcomers(state, console);
  announce(console, "\r\n\r\n", kUnstableLine);
  rateUnstablePlayers(state, console);
  announce(console, "\r\n\r\n", kStableLine);
  rateStablePlayers(state);
  // The stages that looked players up in the old database are done; the update reads it anew.
  state.database.reset();

  announce(console, "\r\n\r\n", kUpdateLine);
  if (!updateDatabase(state, files, console)) return 1;
  console.write(kCompleted);
  return 0;
}

}  // namespace palvio::rating
