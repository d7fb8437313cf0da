// The date prompt of the rating run, on the plain console: eight digits typed over the dots
// of "GG/MM/AAAA", asked again until the date is acceptable.
#pragma once

#include <optional>

#include "platform/plain_console.h"
#include "rating/rating_records.h"

namespace palvio::rating {

// Keys other than digits are ignored; each digit is echoed. A date is accepted when the day is
// 1-31, the month 1-12 and the year 1997-3000 (the day is not checked against the month);
// otherwise the prompt is printed again and the date typed anew. Nullopt when the input ends
// before a date is accepted.
std::optional<RatingDate> askRatingDate(platform::PlainConsole& console);

}  // namespace palvio::rating
