#include "rating/rating_intake.h"

#include <algorithm>

#include "rating/player_lookup.h"
#include "rating/rating_history.h"

namespace palvio::rating {

namespace {

// The rating of every game's opponent in the file looked in; the games are copied from the
// block unless the record holds them already (`copied`).
void lookUpOpponents(RatingState& state, LookupFile* file, LookupMode mode,
                     const ReportRecord& block, PlayerRecord& record, bool copied) {
  const ReportBlocks& blocks = *state.reportBlocks;
  const WorkRecords& work = state.workRecords;
  const bool byRecord = mode == LookupMode::kWork && work.byRecord &&
                        work.gameOpponents.size() == blocks.games.size();
  const std::size_t games = block.gameCount > 0 ? static_cast<std::size_t>(block.gameCount) : 0;
  const OpponentEntry* const played = blocks.games.data() + block.firstGame;
  OpponentEntry* const entries = record.opponents.data();
  if (!byRecord) {
    for (std::size_t k = 0; k < games; ++k) {
      entries[k] = played[k];
      entries[k].opponentRating = lookupRating(file, opponentKey(entries[k]));
    }
    return;
  }
  // Every pass of the newcomers' iteration comes here for every game: only the ratings change,
  // and the tables are read through pointers of their own, which the entries written cannot
  // move.
  const int* const opponents = work.gameOpponents.data() + block.firstGame;
  const std::int16_t* const ratings = work.ratings.data();
  for (std::size_t k = 0; k < games; ++k) {
    const int opponent = opponents[k];
    const std::int16_t rating = opponent < 0 ? 0 : ratings[static_cast<std::size_t>(opponent)];
    if (!copied) entries[k] = played[k];
    entries[k].opponentRating = rating;
  }
}

PlayerValues lookUpPlayer(RatingState& state, LookupFile* file, LookupMode mode, int record) {
  // A record the report's end cut off has no line of its own.
  if (mode == LookupMode::kWork && state.workRecords.byRecord &&
      static_cast<std::size_t>(record) < state.workRecords.firstWithKey.size())
    return playerValues(workLineOf(state.workRecords, state.workFile, record), mode);
  return lookupPlayer(file, recordKey(state.ratingTable[static_cast<std::size_t>(record)]), mode);
}

}  // namespace

IntakeEnd loadRatingReport(RatingState& state, LookupMode mode, const ProgressCounter& loaded) {
  const bool databaseMode = mode == LookupMode::kDatabase;
  LookupFile* file = databaseMode ? state.database.get() : state.work.get();
  if (!state.reportBlocks || !state.methods.intakeFromParse) parseReport(state);
  const ReportBlocks& blocks = *state.reportBlocks;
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
    lookUpOpponents(state, file, mode, block, record, i < state.opponentsFromBlocks);
    state.opponentsFromBlocks = std::max(state.opponentsFromBlocks, i + 1);
    if (!block.closed) break;
    record.gameCount = block.gameCount;
    ++state.ratingCount;
    if (loaded) loaded(state.ratingCount);
  }
  return IntakeEnd::kLoaded;
}

}  // namespace palvio::rating
