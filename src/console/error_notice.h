// The small "ERRORE" notice: one line in blinking white on black, in the middle of the
// screen, that stays until the director presses a key.
#pragma once

#include <string_view>

#include "console/console.h"

namespace palvio::console {

// Opens the window "ERRORE" (columns 27-54, rows 10-14, black), shows `text` (at most 26
// characters) at column 3 of its second row in blinking white, discards the keys already
// typed, waits for one key and closes the window.
void showErrorNotice(Console& console, std::string_view text);

}  // namespace palvio::console
