// The key wait of every (S/N) question: letters taken in upper case, ESC where the question
// accepts it, every other key ignored.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace palvio::console {

enum class Answer : std::uint8_t { kYes, kNo, kEscape };

// Reads keys until "S" or "N" (either case), or ESC when `escapeAccepted`. Extended keys are
// never an answer: Del arrives as scan code 83, which is the code of "S".
Answer readYesNo(Console& console, bool escapeAccepted = true);

// The two-line question of the pairing and withdrawal commands: the window "ATTENZIONE"
// (columns 25-56, rows 10-15, black) with `first` and `second` in white at column 4 of its
// rows 2 and 3; S, N or ESC, and the window closed again.
Answer askTwoLineQuestion(Console& console, std::string_view first, std::string_view second);

}  // namespace palvio::console
