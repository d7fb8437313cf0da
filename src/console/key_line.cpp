/*
 * Paints pieces of the bottom row; both hint functions go through putKeyLineText, which sets
 * window, position and colour afresh for every piece, so no call relies on an earlier one.
 */
#include "console/key_line.h"

namespace palvio::console {

using platform::Screen;

void putKeyLineText(Screen& screen, int column, std::string_view text, int foreground) {
  screen.setWindow(1, 1, Screen::kWidth, Screen::kHeight);
  screen.gotoXY(column, Screen::kHeight);
  screen.setAttribute(platform::makeAttr(foreground, platform::kLightGray));
  screen.cputs(text);
}

void putKeyHint(Screen& screen, int keyColumn, std::string_view key, int textColumn,
                std::string_view meaning) {
  putKeyLineText(screen, keyColumn, key, platform::kRed);
  putKeyLineText(screen, textColumn, meaning, platform::kBlack);
}

void putExitKeyHint(Screen& screen) {
  // " ESC" fills columns 1-4 and the twelve characters of the meaning fill 5-16; the trailing
  // blanks wipe what stood there.
  putKeyHint(screen, 1, " ESC", 5, " - Uscita   ");
}

}  // namespace palvio::console
