// The key wait of every (S/N) question: letters taken in upper case, ESC where the question
// accepts it, every other key ignored.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace palvio::console {

enum class Answer : std::uint8_t { kYes, kNo, kEscape };

// Reads keys until "S" or "N" (either case), or ESC when `escapeAccepted`. Extended keys are
// never an answer: Del arrives as scan code 83, which is the code of "S".
Answer readYesNo(Console& console, bool escapeAccepted = true);

}  // namespace palvio::console
