/*
 * Converts window positions to screen positions and writes one cell per byte, clipping at the
 * window's edges.
 */
#include "standings/cell_text.h"

namespace palvio::standings {

void putCells(platform::Screen& screen, int column, int row, std::string_view bytes) {
  const int absoluteRow = screen.windowTop() + row - 1;
  // A column beyond the right edge passes here, but the loop stops before writing.
  if (column < 1 || row < 1 || absoluteRow > screen.windowBottom()) return;
  int absoluteColumn = screen.windowLeft() + column - 1;
  for (char byte : bytes) {
    if (absoluteColumn > screen.windowRight()) break;
    screen.setCell(absoluteColumn++, absoluteRow,
                   platform::Cell{static_cast<std::uint8_t>(byte), screen.attribute()});
  }
}

}  // namespace palvio::standings
