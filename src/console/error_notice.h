// The "ERRORE" window of the screens' notices: a few lines that stop the director until a key
// is pressed, shown over whatever the screen has drawn and taken away again.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/console.h"

namespace palvio::console {

// Opens "ERRORE" (black, columns left..right, rows 10-14), writes `lines` in blinking white
// from (3,2) down, discards keys already typed, waits for one key and closes the window.
void showErrorNotice(Console& console, int left, int right,
                     std::initializer_list<std::string_view> lines);

}  // namespace palvio::console
