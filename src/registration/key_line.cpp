/*
 * Writes key hints on the screen's bottom row, key names in red and their meanings in black, on
 * light gray. Each drawing method sets the window to the full screen before placing text, and
 * leaves it so.
 */
#include "registration/key_line.h"

#include <string_view>

namespace palvio::registration {

namespace {

using platform::Screen;

void putText(Screen& screen, int column, std::string_view text, int foreground) {
  screen.gotoXY(column, Screen::kHeight);
  screen.setAttribute(platform::makeAttr(foreground, platform::kLightGray));
  screen.cputs(text);
}

}  // namespace

void drawNameKeys(Screen& screen) {
  screen.setWindow(1, 1, Screen::kWidth, Screen::kHeight);
  putText(screen, 17, "RETURN ", platform::kRed);
  putText(screen, 24, "- Conferma ", platform::kBlack);
}

void drawListKeys(Screen& screen) {
  screen.setWindow(1, 1, Screen::kWidth, Screen::kHeight);
  putText(screen, 37, "INS ", platform::kRed);
  putText(screen, 41, "- Nome da DataBase     ", platform::kBlack);
  // The text before this runs to column 63, so its last two blanks must be drawn before "PgUp".
  putText(screen, 62, "PgUp  ", platform::kRed);
  putText(screen, 68, "PgDn       ", platform::kRed);
}

}  // namespace palvio::registration
