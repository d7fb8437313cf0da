// The key wait of every (S/N) question: letters taken in upper case, ESC where the question
// accepts it, every other key ignored.
#pragma once

#include <optional>
#include <string_view>

#include <cstdint>

#include "console/console.h"

namespace palvio::console {

enum class Answer : std::uint8_t { kYes, kNo, kEscape };

// Reads keys until one of `letters` (upper case; either case typed), or ESC when
// `escapeAccepted`: the letter, or nullopt for ESC. Extended keys are never an answer: Del
// arrives as scan code 83, which is the code of "S".
std::optional<char> readAnswerLetter(Console& console, std::string_view letters,
                                     bool escapeAccepted = true);

// readAnswerLetter for "S" and "N".
Answer readYesNo(Console& console, bool escapeAccepted = true);

}  // namespace palvio::console
