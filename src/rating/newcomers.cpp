#include "rating/newcomers.h"

#include <cstdlib>

#include "rating/player_lookup.h"
#include "rating/rating_intake.h"
#include "rating/rating_math.h"

namespace palvio::rating {

// Sums, averages and every formula's value are float, the precision the ratings have always
// been computed in: in double some values would fall on the other side of a half and the
// ratings would change.

namespace {

constexpr float kStartValue = 850.0f;
constexpr int kConvergence = 2;

bool isNewcomer(const PlayerRecord& record) {
  return record.category == kNewcomer;
}

// Average opponent rating plus ten points per disc of average difference, over the games
// accepted by `counts`.
template <typename Counts>
std::optional<float> discEstimate(const PlayerRecord& record, Counts counts) {
  float ratingSum = 0.0f;
  float discSum = 0.0f;
  int games = 0;
  for (int j = 0; j < record.gameCount; ++j) {
    const OpponentEntry& game = record.opponent(j);
    if (!counts(game)) continue;
    ratingSum += game.opponentRating;
    discSum += game.discDiff;
    ++games;
  }
  if (games == 0) return std::nullopt;
  const float n = static_cast<float>(games);
  return ratingSum / n + (discSum / n) * kPointsPerDisc;
}

void refresh(RatingState& state) {
  writeWorkFile(state);
  loadRatingReport(state, LookupMode::kWork);
}

// One pass of the iteration; whether a newcomer moved by 2 points or more from the value
// the work file holds.
bool iterate(RatingState& state) {
  refresh(state);
  const auto allGames = [](const OpponentEntry&) { return true; };
  for (int i = 0; i < state.ratingCount; ++i) {
    PlayerRecord& record = state.record(i);
    if (!isNewcomer(record) || record.gameCount < 1) continue;
    record.rating = roundHalfAway(*discEstimate(record, allGames));
  }
  for (int i = 0; i < state.ratingCount; ++i) {
    const PlayerRecord& record = state.record(i);
    if (!isNewcomer(record)) continue;
    const int written = workFileRating(state, i);
    if (std::abs(written - record.rating) >= kConvergence) return true;
  }
  return false;
}

}  // namespace

void rateNewcomers(RatingState& state, const ProgressCounter& iterations) {
  const auto ratedOpponent = [](const OpponentEntry& game) { return game.opponentRating != 0; };
  for (int i = 0; i < state.ratingCount; ++i) {
    PlayerRecord& record = state.record(i);
    if (!isNewcomer(record)) continue;
    record.rating = roundHalfAway(discEstimate(record, ratedOpponent).value_or(kStartValue));
  }

  for (int c = 0; c < kMaxIterations; ++c) {
    const bool changed = iterate(state);
    if (iterations) iterations(c);
    if (!changed) break;
  }

  refresh(state);
  for (int i = 0; i < state.ratingCount; ++i) {
    PlayerRecord& record = state.record(i);
    if (!isNewcomer(record) || record.gameCount < 1) continue;
    float ratingSum = 0.0f;
    float score = 0.0f;
    for (int j = 0; j < record.gameCount; ++j) {
      ratingSum += record.opponent(j).opponentRating;
      score += gameResult(record.opponent(j).discDiff);
    }
    const float n = static_cast<float>(record.gameCount);
    const std::int16_t performance =
        roundHalfAway(ratingSum / n + (score / n - 0.5f) * kPerformanceSpread);
    record.rating = roundHalfAway(static_cast<float>(record.rating + performance) / 2.0f);
  }
  refresh(state);
}

}  // namespace palvio::rating
