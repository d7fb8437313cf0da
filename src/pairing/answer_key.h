// The key wait of the pairing command's and the withdrawal screen's (S/N) questions.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace palvio::pairing {

enum class Answer : std::uint8_t { kYes, kNo, kEscape };

// Reads keys until "S" or "N" (either case), or ESC when `escapeAccepted`; every other key,
// extended keys included, is ignored.
Answer readAnswer(console::Console& console, bool escapeAccepted);

}  // namespace palvio::pairing
