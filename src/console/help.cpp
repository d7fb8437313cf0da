#include "console/help.h"

#include "console/help_texts.h"
#include "console/window.h"

namespace palvio::console {

namespace {

void showHelpWindow(Console& console, int context, bool teamMode) {
  platform::Screen& screen = console.screen;
  const Window window(console, {10, 4, 70, 23, "Help", platform::kCyan});
  // With no room left on the window stack the text would land in the caller's window.
  if (!window.opened()) return;
  screen.setTextColor(platform::kBlack);
  for (const HelpLine& line : helpText(context, teamMode)) {
    screen.gotoXY(line.row == 1 ? 1 : 2, line.row);
    screen.cprintf("%s", line.text);
  }

  flushKeyboard(console);
  while (readKey(console) != platform::keys::kEsc) {
  }
}

}  // namespace

void showHelp(Console& console, int context, bool teamMode) {
  platform::Screen& screen = console.screen;
  // The caller may have narrowed the text window inside its own window, and closeWindow only
  // knows the window's inside; take the caller's text window and colours back explicitly.
  const int windowLeft = screen.windowLeft();
  const int windowTop = screen.windowTop();
  const int windowRight = screen.windowRight();
  const int windowBottom = screen.windowBottom();
  const std::uint8_t attribute = screen.attribute();
  const int column = screen.cursorX();
  const int row = screen.cursorY();

  showHelpWindow(console, context, teamMode);
  screen.setWindow(windowLeft, windowTop, windowRight, windowBottom);
  screen.setAttribute(attribute);
  screen.gotoXY(column, row);
}

}  // namespace palvio::console
