// The small rules every rating formula shares: the rounding, a game's result, the bonus for
// a decisive game's margin and the rating bands of the categories.
#pragma once

#include <cstdint>

namespace palvio::rating {

// Rating points for each disc of average disc difference.
inline constexpr float kPointsPerDisc = 10.0f;
// The performance rating runs from 500 below the average opponent (no point) to 500 above it.
inline constexpr float kPerformanceSpread = 1000.0f;

// Truncation toward zero after adding one half (x >= 0) or taking one half away (x < 0):
// 2.5 gives 3, -2.5 gives -3, 2.49 gives 2. The sum is taken in double, so a float argument
// is rounded exactly. Values beyond 16 bits (only a corrupt file gets there) stop at the
// nearest 16-bit value; NaN gives 0.
std::int16_t roundHalfAway(double x);

// The two rules asked for every game of every pass are inline.

// 1 for a win (discDiff > 0), 0.5 for a draw, 0 for a loss.
inline float gameResult(std::int16_t discDiff) {
  if (discDiff > 0) return 1.0f;
  return discDiff == 0 ? 0.5f : 0.0f;
}

// Points for the size |discDiff| of a decisive game: 0 up to 4, 5 up to 12, 10 up to 24,
// 15 up to 39, 20 from 40 on.
inline int marginBonus(int absoluteDiscDiff) {
  if (absoluteDiscDiff >= 40) return 20;
  if (absoluteDiscDiff >= 25) return 15;
  if (absoluteDiscDiff >= 13) return 10;
  if (absoluteDiscDiff >= 5) return 5;
  return 0;
}

// Category 2..5 of an established player: below 500, below 900, below 1200, from 1200.
std::int16_t ratingBand(int rating);

// Category from the games known before the tournament: 0 none, 1 up to 15, else the band.
std::int16_t categoryFromGames(int games, int rating);

}  // namespace palvio::rating
