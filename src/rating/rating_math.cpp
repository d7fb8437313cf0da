/*
 * Rounds to 16 bits and sorts players into categories by games, then rating.
 */
#include "rating/rating_math.h"

#include <cmath>

#include "rating/rating_records.h"

namespace palvio::rating {

std::int16_t roundHalfAway(double x) {
  if (std::isnan(x)) return 0;
  const double rounded = x >= 0 ? std::trunc(x + 0.5) : std::trunc(x - 0.5);
  // Limited before the cast, because converting an out-of-range double is undefined.
  if (rounded > INT16_MAX) return INT16_MAX;
  if (rounded < INT16_MIN) return INT16_MIN;
  return static_cast<std::int16_t>(rounded);
}

std::int16_t ratingBand(int rating) {
  if (rating < 500) return kBandBelow500;
  if (rating < 900) return kBandBelow900;
  if (rating < 1200) return kBandBelow1200;
  return kBandFrom1200;
}

std::int16_t categoryFromGames(int games, int rating) {
  if (games == 0) return kNewcomer;
  if (games <= 15) return kUnstable;
  // Rating counts only from 16 games: 15 games at 1300 is still kUnstable.
  return ratingBand(rating);
}

}  // namespace palvio::rating
