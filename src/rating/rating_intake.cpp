#include "rating/rating_intake.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rating/player_lookup.h"
#include "rating/rating_history.h"

namespace palvio::rating {

namespace {

// The rating of every opponent of the report in the file looked in, each looked up once.
std::vector<std::int16_t> opponentRatings(const RatingState& state, LookupFile* file,
                                          LookupMode mode) {
  const ReportBlocks& blocks = *state.reportBlocks;
  const WorkRecords& work = state.workRecords;
  const bool byRecord = mode == LookupMode::kWork && work.byRecord &&
                        work.opponentRecords.size() == blocks.opponentKeys.size();
  std::vector<std::int16_t> ratings(blocks.opponentKeys.size());
  for (std::size_t opponent = 0; opponent < ratings.size(); ++opponent) {
    if (!byRecord) {
      ratings[opponent] = lookupRating(file, blocks.opponentKey(opponent));
      continue;
    }
    const int record = work.opponentRecords[opponent];
    ratings[opponent] = record < 0 ? 0 : work.ratings[static_cast<std::size_t>(record)];
  }
  return ratings;
}

// Gives the record its block's games (unless it holds them already: `copied`) with their
// opponents' ratings: from `ratings` by opponent, or, when the report is read anew at every
// intake, each looked up in the file on its own.
void lookUpOpponents(const RatingState& state, LookupFile* file,
                     const std::vector<std::int16_t>& ratings, const ReportRecord& block,
                     PlayerRecord& record, bool copied) {
  const ReportBlocks& blocks = *state.reportBlocks;
  const std::size_t games = block.gameCount > 0 ? static_cast<std::size_t>(block.gameCount) : 0;
  const ReportGame* const played = blocks.games.data() + block.firstGame;
  OpponentEntry* const entries = record.opponents.data();
  if (!state.methods.intakeFromParse) {
    for (std::size_t k = 0; k < games; ++k)
      entries[k] = {played[k].discDiff, lookupRating(file, blocks.opponentKey(played[k].opponent))};
    return;
  }
  // Every pass of the newcomers' iteration comes here for every game: only the ratings change.
  // The tables are read through pointers of their own, which the entries written cannot move.
  const std::int16_t* const byOpponent = ratings.data();
  for (std::size_t k = 0; k < games; ++k) {
    if (!copied) entries[k].discDiff = played[k].discDiff;
    entries[k].opponentRating = byOpponent[played[k].opponent];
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

IntakeEnd loadRatingReport(RatingState& state, LookupMode mode, const ProgressCounter& loaded) {
  const bool databaseMode = mode == LookupMode::kDatabase;
  LookupFile* file = databaseMode ? state.database.get() : state.work.get();
  if (!state.reportBlocks || !state.methods.intakeFromParse) parseReport(state);
  const ReportBlocks& blocks = *state.reportBlocks;
  const std::vector<std::int16_t> ratings = state.methods.intakeFromParse
                                                ? opponentRatings(state, file, mode)
                                                : std::vector<std::int16_t>();
  state.ratingCount = 0;
  state.ratingTitle = blocks.title;

  for (std::size_t i = 0; i < blocks.records.size(); ++i) {
    const ReportRecord& block = blocks.records[i];
    PlayerRecord& record = state.ratingTable[i];
    if (block.hasName) {
      if (databaseMode && ratedBefore(state.history, state.ratingTitle, state.ratingDate) ==
                              RatedBefore::kSameTournament)
        return IntakeEnd::kAlreadyComputed;
      record.name.fill('\0');
      std::copy(block.name.begin(), block.name.end(), record.name.begin());
      const PlayerValues values = lookUpPlayer(state, file, mode, static_cast<int>(i));
      record.games = values.games;
      record.rating = values.rating;
      record.category = values.category;
      record.compensation = 0;
      record.gainedOnScore = 0;
    }
    lookUpOpponents(state, file, ratings, block, record, i < state.opponentsFromBlocks);
    state.opponentsFromBlocks = std::max(state.opponentsFromBlocks, i + 1);
    if (!block.closed) break;
    record.gameCount = block.gameCount;
    ++state.ratingCount;
    if (loaded) loaded(state.ratingCount);
  }
  return IntakeEnd::kLoaded;
}

}  // namespace palvio::rating
