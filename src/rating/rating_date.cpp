#include "rating/rating_date.h"

#include <array>
#include <string>
#include <string_view>

namespace palvio::rating {

namespace {

constexpr std::string_view kPrompt = " Inserire la Data del Torneo (GG/MM/AAAA) : ../../....";
constexpr int kDigits = 8;
// Where each digit goes in the prompt: over the dots of GG, MM and AAAA.
constexpr std::array<std::size_t, kDigits> kDigitColumns = {44, 45, 47, 48, 50, 51, 52, 53};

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
    std::string shown(kPrompt);
    for (int i = 0; i < kDigits; ++i) {
      auto key = console.readByte();
      while (key && (*key < '0' || *key > '9')) key = console.readByte();
      if (!key) return std::nullopt;
      digits[static_cast<std::size_t>(i)] = *key - '0';
      // A stream has no cursor to place on the dot: the line is drawn again with the digit
      // in its place.
      shown[kDigitColumns[static_cast<std::size_t>(i)]] = static_cast<char>(*key);
      console.write("\r");
      console.write(shown);
    }
    const RatingDate date{digits[0] * 10 + digits[1], digits[2] * 10 + digits[3],
                          ((digits[4] * 10 + digits[5]) * 10 + digits[6]) * 10 + digits[7]};
    if (acceptable(date)) return date;
    // Refused: the prompt comes back with its dots, erasing the digits.
    console.write("\r");
    console.write(kPrompt);
  }
}

}  // namespace palvio::rating
