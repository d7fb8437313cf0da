// Text put straight into the cells of the text window, for names and scores read from files:
// a byte that formatted output would take as a control (a line feed in a damaged name) shows
// as its glyph instead of moving the cursor or scrolling the window.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace palvio::standings {

// Writes `bytes` in the current attribute from (column, row) of the text window, cut at the
// window's right edge; nothing when the position is outside the window. The cursor is left
// where it was.
void putCells(platform::Screen& screen, int column, int row, std::string_view bytes);

}  // namespace palvio::standings
