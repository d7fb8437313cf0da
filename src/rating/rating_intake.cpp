/*
 * Loads the report and database bytes into the run's state, then fills the rating table from the
 * parsed report. openRatingFiles has to come first: it drops the blocks of an earlier report, so
 * that the next loadRatingReport parses the new one. An intake walks the blocks in order, block i
 * filling table row i, and takes ratings from the database or the work file according to its mode.
 */
#include "rating/rating_intake.h"

#include <algorithm>

#include "rating/player_lookup.h"
#include "rating/progress.h"
#include "rating/text_line.h"

namespace palvio::rating {

namespace {

constexpr std::string_view kReportMissing = "\r\n\r\n File Rating.TXT Non Trovato!!!\r\n\r\n";
constexpr std::string_view kReportUnreadable = "\r\n\r\n File Rating.TXT Non Leggibile!!!\r\n\r\n";
// "è" is byte 0x8A of code page 437.
constexpr std::string_view kAlreadyComputed =
    "\r\n\r\n Questo torneo \x8A gi\x85 stato calcolato precedentemente!!!\r\n\r\n";

}  // namespace

// An empty result means the run goes on; a number is the exit status that ends it, with the
// message already printed: 0 for a missing report, 1 for a file that cannot be read.
std::optional<int> openRatingFiles(RatingState& state, platform::DataDir& files,
                                   platform::PlainConsole& console) {
  auto report = files.readFile(kReportFile);
  if (!report) {
    // A report that is there but cannot be read is a disk fault, not a tournament without a
    // report: the run must not end as if there were nothing to compute.
    if (!report.missing()) {
      console.write(kReportUnreadable);
      return 1;
    }
    console.write(kReportMissing);
    return 0;
  }
  state.report = std::move(*report);
  state.reportBlocks.reset();
  auto database = files.readFile(kDatabaseFile);
  if (!database) {
    if (!database.missing()) {
      console.write(kDatabaseUnreadable);
      return 1;
    }
    // A missing database is no error: with both members empty, the intake skips its check for a
    // tournament already computed.
    state.databaseHeader.reset();
    state.database.reset();
    return std::nullopt;
  }
  TextReader reader(*database);
  // The header line has to be taken before the bytes are moved into the look-up.
  state.databaseHeader = readTextLine(reader, kTextLineMax);
  state.database = state.methods.openLookup(std::move(*database), true);
  return std::nullopt;
}

namespace {

// The rating of every game's opponent in the file looked in.
void lookUpOpponents(RatingState& state, LookupFile* file, LookupMode mode,
                     const ReportRecord& block, PlayerRecord& record) {
  const ReportBlocks& blocks = *state.reportBlocks;
  const WorkRecords& work = state.workRecords;
  // The index by record serves only when it lists as many games as the parse, since one game
  // number indexes both; otherwise opponents are searched by key.
  const bool byRecord = mode == LookupMode::kWork && work.byRecord &&
                        work.gameOpponents.size() == blocks.games.size();
  for (int k = 0; k < block.gameCount; ++k) {
    // With firstGame 12, k = 2 copies games[14] into opponents[2].
    const std::size_t game = block.firstGame + static_cast<std::size_t>(k);
    OpponentEntry& entry = record.opponents[static_cast<std::size_t>(k)];
    entry = blocks.games[game];
    if (!byRecord) {
      entry.opponentRating = lookupRating(file, opponentKey(entry));
      continue;
    }
    const int opponent = work.gameOpponents[game];
    entry.opponentRating = opponent < 0 ? 0 : work.ratings[static_cast<std::size_t>(opponent)];
  }
}

PlayerValues lookUpPlayer(RatingState& state, LookupFile* file, LookupMode mode, int record) {
  // A record the report's end cut off has no line of its own.
  if (mode == LookupMode::kWork && state.workRecords.byRecord &&
      static_cast<std::size_t>(record) < state.workRecords.firstWithKey.size())
    return playerValues(workLineOf(state.workRecords, state.workFile, record), mode);
  // The search key comes from the table row, so the caller has to store the name there first.
  return lookupPlayer(file, recordKey(state.ratingTable[static_cast<std::size_t>(record)]), mode);
}

}  // namespace

IntakeEnd loadRatingReport(RatingState& state, platform::PlainConsole& console, LookupMode mode) {
  const bool databaseMode = mode == LookupMode::kDatabase;
  LookupFile* file = databaseMode ? state.database.get() : state.work.get();
  if (!state.reportBlocks || !state.methods.intakeFromParse)
    state.reportBlocks = parseRatingReport(state.report);
  const ReportBlocks& blocks = *state.reportBlocks;
  state.ratingCount = 0;
  state.ratingTitle = blocks.title;

  for (std::size_t i = 0; i < blocks.records.size(); ++i) {
    const ReportRecord& block = blocks.records[i];
    PlayerRecord& record = state.ratingTable[i];
    if (block.hasName) {
      if (databaseMode && state.databaseHeader &&
          databaseNamesTournament(*state.databaseHeader, state.ratingTitle)) {
        console.write(kAlreadyComputed);
        return IntakeEnd::kAlreadyComputed;
      }
      // Clearing first keeps the tail of a longer name from an earlier intake out of a shorter
      // one.
      record.name.fill('\0');
      std::copy(block.name.begin(), block.name.end(), record.name.begin());
      const PlayerValues values = lookUpPlayer(state, file, mode, static_cast<int>(i));
      record.games = values.games;
      record.rating = values.rating;
      record.category = values.category;
      record.compensation = 0;
      record.gainedOnScore = 0;
    }
    lookUpOpponents(state, file, mode, block, record);
    // A block left open gets its opponents but neither its gameCount nor a place in ratingCount,
    // and it ends the intake: with three blocks, the last one open, ratingCount stays at 2.
    if (!block.closed) break;
    record.gameCount = block.gameCount;
    ++state.ratingCount;
    if (databaseMode) showCounter(console, kIntakeLine, kLoadedLabel, state.ratingCount);
  }
  if (databaseMode) console.finishCounter();
  return IntakeEnd::kLoaded;
}

}  // namespace palvio::rating
