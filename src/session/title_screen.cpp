/*
 * Paints the backdrop of the interactive run cell by cell, from the title bar down to the key
 * line. The window, attribute and window stack are reset first, so nothing from an earlier screen
 * shapes the result. Later steps overwrite cells of earlier ones, so their order matters.
 */
#include "session/title_screen.h"

#include <cstdint>
#include <string_view>

namespace palvio::session {

namespace {

using platform::Cell;
using platform::makeAttr;
using platform::Screen;

constexpr int kPaintedColumns = 79;
constexpr std::uint8_t kLightShade = 176;

// Does not clip or wrap: the caller must keep the text within the row.
void putCells(Screen& screen, int column, int row, std::string_view text, std::uint8_t attr) {
  for (const char ch : text)
    screen.setCell(column++, row, Cell{static_cast<std::uint8_t>(ch), attr});
}

}  // namespace

void paintTitleScreen(console::Console& console) {
  Screen& screen = console.screen;
  console.windows.clear();
  console.refusedWindows = 0;
  // The window is widened to the whole screen before the clearing, which works on the current
  // window.
  screen.setWindow(1, 1, Screen::kWidth, Screen::kHeight);
  screen.setAttribute(makeAttr(platform::kLightGray, platform::kBlack));
  screen.clearWindow();
  console::setCursorVisible(console, false);

  const std::string_view title = "     Programma Ufficiale  P.L.C.R.   Gestione Tornei";
  const std::uint8_t titleAttr = makeAttr(platform::kLightGreen, platform::kRed);
  putCells(screen, 1, 1, title, titleAttr);
  // The title fills columns 1 to 52, so the blanks run from 53 to 79.
  for (int column = static_cast<int>(title.size()) + 1; column <= kPaintedColumns; ++column)
    screen.setCell(column, 1, Cell{' ', titleAttr});

  const std::uint8_t shadeAttr = makeAttr(platform::kBlack, platform::kLightGray);
  // Stops one row short, leaving the last row to the key line.
  for (int row = 2; row < Screen::kHeight; ++row)
    for (int column = 1; column <= kPaintedColumns; ++column)
      screen.setCell(column, row, Cell{kLightShade, shadeAttr});

  const int keyRow = Screen::kHeight;
  // Blanks go down before the texts, which they would otherwise erase.
  for (int column = 1; column <= kPaintedColumns; ++column)
    screen.setCell(column, keyRow, Cell{' ', shadeAttr});
  putCells(screen, 2, keyRow, "ESC", makeAttr(platform::kRed, platform::kLightGray));
  putCells(screen, 6, keyRow, "- Uscita", shadeAttr);
}

}  // namespace palvio::session
