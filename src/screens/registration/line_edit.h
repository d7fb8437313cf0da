// The fixed-width text fields of the entry screen (the tournament name, an entrant's row):
// edited in insert mode, so a field never grows or shrinks, and printed so that whatever its
// bytes are the text stays on its own row.
#pragma once

#include <span>

#include "platform/screen.h"

namespace palvio::screens {

// Puts `c` at `position` (0 .. size - 1); the characters from there move right and the last
// one drops off the end.
void insertCharacter(std::span<char> field, int position, char c);

// Takes out the character at `position`; the rest moves left and a space enters at the last
// place. At position == size (the cursor just past the field) only the last character
// becomes a space.
void deleteCharacter(std::span<char> field, int position);

// Prints the field's text up to its first NUL, padded with spaces to `width` (and cut there;
// at most a screen's width), at the cursor in the current colours. A byte the console would
// take as a motion (bell, backspace, line feed, carriage return) shows as a space.
void printField(platform::Screen& screen, std::span<const char> field, int width);

}  // namespace palvio::screens
