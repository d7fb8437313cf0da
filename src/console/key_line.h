// Row 25, the line of keys every screen shows: each key in red followed by its meaning in
// black, on light grey.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace palvio::console {

// Writes `text` at `column` of row 25 in `foreground` on light grey; the text window becomes
// the whole screen.
void putKeyLineText(platform::Screen& screen, int column, std::string_view text, int foreground);

// A key and its meaning: the key in red at keyColumn, the meaning in black at textColumn.
void putKeyHint(platform::Screen& screen, int keyColumn, std::string_view key, int textColumn,
                std::string_view meaning);

// The title screen's "ESC - Uscita" (columns 2-13), columns 1-16 written whole: back on the
// line after a screen that wrote its own keys there.
void putExitKeyHint(platform::Screen& screen);

}  // namespace palvio::console
