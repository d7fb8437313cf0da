// How the Windows console shows the screen's cells and what its key events become. Kept free
// of the Windows headers so that the mapping is tested on every build.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys.h"
#include "platform/screen.h"

namespace palvio::platform {

// A console cell: the UTF-16 character and the console's attribute word.
struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attributes = 0;
  friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// The console's 16 colours are the DOS colours in the same bit order (blue, green, red,
// intensity for the foreground, then the background's), so the attribute carries over but for
// blink, which the console cannot show: blinking text is drawn in its colours while
// `blinkShown` and in its background colour (hidden) otherwise, as the video card did.
ConsoleCell consoleCell(Cell cell, bool blinkShown);

// One key-down event of the console: its virtual-key code and the character it types (0 for
// none; Ctrl+Y types 25, Ctrl+C 3, an Italian keyboard's "è" U+00E8); nullopt for keys the
// program has no use for (Shift alone, F2...) and characters code page 437 lacks.
std::optional<Key> consoleKey(std::uint16_t virtualKey, char16_t typed);

// Whether a key-down event with these control keys held (the event's dwControlKeyState) stands
// for ESC followed by its key: Alt (the left one; AltGr is Right Alt with Ctrl) with a key that
// types. A Linux terminal sends Alt and a key as ESC and the key, and Wine's console on a
// terminal takes ESC and a key typed at once for such an event; either way both keys are read.
bool escapeComesFirst(std::uint32_t controlKeys, char16_t typed);

}  // namespace palvio::platform
