#include "session/rating_date.h"

#include <array>
#include <string>
#include <string_view>

namespace palvio::session {

namespace {

constexpr std::string_view kPrompt = " Inserire la Data del Torneo (GG/MM/AAAA) : ../../....";
constexpr std::size_t kDigits = 8;
// Where each digit goes in the prompt: over the dots of GG, MM and AAAA.
constexpr std::array<std::size_t, kDigits> kDigitColumns = {44, 45, 47, 48, 50, 51, 52, 53};

constexpr unsigned char kBackspace = 8;
constexpr unsigned char kDelete = 127;  // what most terminals send for Backspace

bool isDigit(unsigned char key) {
  return key >= '0' && key <= '9';
}

bool acceptable(const rating::RatingDate& date) {
  return date.day >= 1 && date.day <= 31 && date.month >= 1 && date.month <= 12 &&
         date.year >= 1997 && date.year <= 3000;
}

// A stream has no cursor to place on the dot: the line is drawn again from its start, in one
// write.
void redraw(platform::PlainConsole& console, std::string_view line) {
  std::string drawing = "\r";
  drawing += line;
  console.write(drawing);
}

}  // namespace

bool leavesTheRun(unsigned char key) {
  constexpr unsigned char kCtrlC = 3;
  constexpr unsigned char kCtrlD = 4;
  constexpr unsigned char kEsc = 27;
  return key == kEsc || key == kCtrlC || key == kCtrlD;
}

std::optional<rating::RatingDate> askRatingDate(platform::PlainConsole& console) {
  console.write(std::string("\r\n\r\n\r\n").append(kPrompt));
  for (;;) {
    std::array<int, kDigits> digits{};
    std::string shown(kPrompt);
    for (std::size_t typed = 0; typed < kDigits;) {
      const auto key = console.readByte();
      if (!key || leavesTheRun(*key)) return std::nullopt;
      if (isDigit(*key)) {
        digits[typed] = *key - '0';
        shown[kDigitColumns[typed++]] = static_cast<char>(*key);
      } else if ((*key == kBackspace || *key == kDelete) && typed > 0) {
        const std::size_t column = kDigitColumns[--typed];
        shown[column] = kPrompt[column];
      } else {
        continue;
      }
      redraw(console, shown);
    }
    const rating::RatingDate date{digits[0] * 10 + digits[1], digits[2] * 10 + digits[3],
                                  ((digits[4] * 10 + digits[5]) * 10 + digits[6]) * 10 + digits[7]};
    if (acceptable(date)) return date;
    // Refused: the prompt comes back with its dots, erasing the digits.
    redraw(console, kPrompt);
  }
}

}  // namespace palvio::session
