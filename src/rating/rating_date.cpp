#include "rating/rating_date.h"

#include <array>
#include <string_view>

namespace palvio::rating {

namespace {

constexpr std::string_view kPrompt = " Inserire la Data del Torneo (GG/MM/AAAA) : ../../....";
constexpr int kDigits = 8;

bool acceptable(const RatingDate& date) {
  return date.day >= 1 && date.day <= 31 && date.month >= 1 && date.month <= 12 &&
         date.year >= 1997 && date.year <= 3000;
}

}  // namespace

std::optional<RatingDate> askRatingDate(platform::PlainConsole& console) {
  console.write("\r\n\r\n\r\n");
  console.write(kPrompt);
  for (;;) {
    std::array<int, kDigits> digits{};
    for (int& digit : digits) {
      for (;;) {
        const auto key = console.readByte();
        if (!key) return std::nullopt;
        if (*key < '0' || *key > '9') continue;
        digit = *key - '0';
        const char echo = static_cast<char>(*key);
        console.write(std::string_view(&echo, 1));
        break;
      }
    }
    const RatingDate date{digits[0] * 10 + digits[1], digits[2] * 10 + digits[3],
                          ((digits[4] * 10 + digits[5]) * 10 + digits[6]) * 10 + digits[7]};
    if (acceptable(date)) return date;
    // A stream has no cursor to move back over the dots: the prompt is drawn again from the
    // start of its line.
    console.write("\r");
    console.write(kPrompt);
  }
}

}  // namespace palvio::rating
