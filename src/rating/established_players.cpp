#include "rating/established_players.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "rating/database_entry.h"
#include "rating/key_index.h"
#include "rating/player_lookup.h"
#include "rating/rating_intake.h"
#include "rating/rating_math.h"

namespace palvio::rating {

// Sums, averages and every formula's value are float, the precision the ratings have always
// been computed in: in double some values would fall on the other side of a half and the
// ratings would change. The constants 0.001 and 0.035 are double: a step that uses one is taken
// in double and its result stored as float again.

namespace {

constexpr int kDifferenceLimit = 500;
constexpr float kScoreWeight = 40.0f;

struct GameSums {
  float ratings = 0.0f;
  float discs = 0.0f;
  float score = 0.0f;
};

GameSums sumGames(const PlayerRecord& record) {
  GameSums sums;
  for (int j = 0; j < record.gameCount; ++j) {
    const OpponentEntry& game = record.opponent(j);
    sums.ratings += game.opponentRating;
    sums.discs += game.discDiff;
    sums.score += gameResult(game.discDiff);
  }
  return sums;
}

bool hasLetterS(const PlayerRecord& record) {
  return record.name[kCategoryColumn] == 'S';
}

// The most a stable player may lose in this tournament, and the gain above which its
// opponents are compensated: 50 points with fewer than 5 games, else 10 a game.
int lossLimit(const PlayerRecord& record) {
  return record.gameCount < 5 ? 50 : 10 * record.gameCount;
}

// Ratings are 16-bit fields; a sum beyond them (only from a corrupt file) wraps.
std::int16_t asRating(int value) {
  return static_cast<std::int16_t>(value);
}

// The rating change from the expected score and the margins.
void rateOnScoreAndMargins(PlayerRecord& record) {
  float expected = 0.0f;
  float score = 0.0f;
  float margins = 0.0f;
  for (int j = 0; j < record.gameCount; ++j) {
    const OpponentEntry& game = record.opponent(j);
    const int difference =
        std::clamp(record.rating - game.opponentRating, -kDifferenceLimit, kDifferenceLimit);
    // In double because of 0.001 and 0.035, then float again.
    expected = static_cast<float>(expected + (0.5 + 0.001 * difference));
    if (game.discDiff != 0) {
      const int bonus = marginBonus(std::abs(game.discDiff));
      const int signedBonus = game.discDiff > 0 ? bonus : -bonus;
      margins = static_cast<float>(margins + (signedBonus - 0.035 * difference));
    }
    score += gameResult(game.discDiff);
  }
  const float change = (score - expected) * kScoreWeight;
  record.gainedOnScore = change > 0 ? 1 : 0;
  record.rating = asRating(record.rating + roundHalfAway(change) + roundHalfAway(margins / 2.0f));
}

// Per opponent of the report, the first record with its key (-1 when there is none): the
// player compensated for a game against it.
std::vector<int> receivingRecords(const RatingState& state) {
  KeyIndex index(static_cast<std::size_t>(state.ratingCount));
  for (int i = 0; i < state.ratingCount; ++i) {
    const std::string_view key = recordKey(state.record(i));
    // A record without a full key matches no opponent.
    if (key.size() == kKeyLength) index.add(key, i);
  }
  const ReportBlocks& blocks = *state.reportBlocks;
  std::vector<int> receivers(blocks.opponentKeys.size());
  for (std::size_t opponent = 0; opponent < receivers.size(); ++opponent)
    receivers[opponent] = index.find(blocks.opponentKey(opponent));
  return receivers;
}

// A player who gained more than its limit gives part of the gain to every opponent.
void compensateOpponents(RatingState& state, const std::vector<int>& receivers, int player,
                         int oldRating) {
  const PlayerRecord& record = state.record(player);
  if (record.gameCount < 1) return;
  const int gain = record.rating - oldRating;
  if (gain <= lossLimit(record)) return;
  const std::int16_t share =
      roundHalfAway(static_cast<float>(gain) / static_cast<float>(2 * record.gameCount));
  // The record's games are its block's, in order.
  const ReportBlocks& blocks = *state.reportBlocks;
  const ReportGame* const games =
      blocks.games.data() + blocks.records[static_cast<std::size_t>(player)].firstGame;
  for (int j = 0; j < record.gameCount; ++j) {
    const int opponent = receivers[games[j].opponent];
    if (opponent < 0) continue;
    PlayerRecord& receiver = state.record(opponent);
    receiver.compensation = asRating(receiver.compensation + share);
  }
}

// The loss cap and the no-loss rule.
void limitLoss(PlayerRecord& record, int oldRating) {
  const int limit = lossLimit(record);
  if (oldRating - (record.rating + record.compensation) > limit) {
    record.rating = asRating(oldRating - limit);
    record.compensation = 0;
  }
  if (record.gainedOnScore == 1 && oldRating - (record.rating + record.compensation) > 0) {
    record.rating = asRating(oldRating);
    record.compensation = 0;
  }
}

std::int16_t finalCategory(const PlayerRecord& record) {
  if (hasLetterS(record)) return kLetterS;
  if (record.games == 0) return kNewcomer;
  if (record.games + record.gameCount <= 15) return kUnstable;
  return ratingBand(asRating(record.rating + record.compensation));
}

}  // namespace

void rateUnstablePlayers(RatingState& state) {
  for (int i = 0; i < state.ratingCount; ++i) {
    PlayerRecord& record = state.record(i);
    if (record.category != kUnstable || record.gameCount < 1) continue;
    const GameSums sums = sumGames(record);
    const float n = static_cast<float>(record.gameCount);
    const float average = sums.ratings / n;
    const int discEstimate = roundHalfAway(average + (sums.discs / n) * kPointsPerDisc);
    const int performance = roundHalfAway(average + (sums.score / n - 0.5f) * kPerformanceSpread);
    const int tournament = roundHalfAway(static_cast<float>(discEstimate + performance) / 2.0f);
    const int weight = record.games + record.gameCount;
    // Only a corrupt games field (negative) can leave no weight at all.
    if (weight == 0) continue;
    const float weighted = static_cast<float>(record.rating) * static_cast<float>(record.games) +
                           static_cast<float>(tournament) * n;
    record.rating = roundHalfAway(weighted / static_cast<float>(weight));
  }
  writeWorkFile(state);
  loadRatingReport(state, LookupMode::kWork);
}

void rateStablePlayers(RatingState& state) {
  // Every record's rating in the old database, which its changes are measured from.
  std::vector<std::int16_t> oldRatings(static_cast<std::size_t>(state.ratingCount));
  for (int i = 0; i < state.ratingCount; ++i)
    oldRatings[static_cast<std::size_t>(i)] =
        lookupRating(state.database.get(), recordName(state.record(i)));
  const auto oldRating = [&](int i) { return oldRatings[static_cast<std::size_t>(i)]; };

  for (int i = 0; i < state.ratingCount; ++i)
    if (state.record(i).category >= kBandBelow500) rateOnScoreAndMargins(state.record(i));

  const std::vector<int> receivers = receivingRecords(state);
  for (int i = 0; i < state.ratingCount; ++i)
    if (state.record(i).category >= kBandBelow500 && !hasLetterS(state.record(i)))
      compensateOpponents(state, receivers, i, oldRating(i));

  for (int i = 0; i < state.ratingCount; ++i) {
    PlayerRecord& record = state.record(i);
    if (record.category >= kBandBelow500) limitLoss(record, oldRating(i));
  }

  for (int i = 0; i < state.ratingCount; ++i)
    state.record(i).category = finalCategory(state.record(i));

  std::string lines;
  for (int i = 0; i < state.ratingCount; ++i) {
    const PlayerRecord& record = state.record(i);
    const int rating = asRating(record.rating + record.compensation);
    FinalEntry entry{recordKey(record),
                     kCategoryLetters[static_cast<std::size_t>(record.category)],
                     recordTag(record),
                     rating,
                     record.games + record.gameCount,
                     rating - oldRating(i)};
    if (record.category == kNewcomer)
      appendNewcomerEntry(lines, entry, state.ratingDate);
    else
      appendDatabaseEntry(lines, entry, state.ratingDate);
  }
  setWorkFile(state, std::move(lines));
}

}  // namespace palvio::rating
