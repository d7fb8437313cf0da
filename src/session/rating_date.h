// The date prompt of the rating run, on the plain console: eight digits typed over the dots
// of "GG/MM/AAAA", asked again until the date is acceptable.
#pragma once

#include <optional>
#include <string_view>

#include "platform/plain_console.h"
#include "rating/rating_records.h"

namespace palvio::session {

// What the run prints, with status 1, when it ends without a date.
inline constexpr std::string_view kDateNotTyped =
    "\r\n\r\n Data del Torneo non inserita!!!\r\n\r\n";

// ESC, Ctrl+C and Ctrl+D (a terminal's end of input, which arrives as a key): the keys that
// leave the run at its key wait or at the date prompt.
bool leavesTheRun(unsigned char key);

// Each digit is echoed; Backspace (8 or 127) takes back the last digit typed; other keys are
// ignored. A date is accepted when the day is 1-31, the month 1-12 and the year 1997-3000
// (the day is not checked against the month); otherwise the prompt is printed again and the
// date typed anew. Nullopt when a key leaves the run or the input ends before a date is
// accepted.
std::optional<rating::RatingDate> askRatingDate(platform::PlainConsole& console);

}  // namespace palvio::session
