// The key wait of the (S/N) questions of the menu and of leaving.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace palvio::core {

enum class YesNoKey : std::uint8_t { kYes, kNo, kEscape };

// Reads keys until "S" or "N" (either case) or ESC; every other key, extended keys included,
// is ignored.
YesNoKey readYesNoKey(console::Console& console);

}  // namespace palvio::core
