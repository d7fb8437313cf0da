// A test program for the real terminal: paints a title-like screen, opens the menu window and
// shows the DOS code of every key it reads, one line each ("3: key 0 72", "4: key 13").
// F1 opens the main menu's help; "q" quits; "e" gives the terminal back at once and exits,
// as the disk-error prompt's Exit does; "!" crashes with SIGSEGV.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/help.h"
#include "platform/keys.h"
#include "platform/ncurses_terminal.h"
#include "platform/screen.h"

namespace {

using palvio::platform::Cell;
using palvio::platform::makeAttr;
using palvio::platform::Screen;
namespace colour = palvio::platform;

// Positions are 1-based. The loop stops at column 79, so column 80 keeps what clearWindow left
// there.
void paintTitleScreen(Screen& screen) {
  screen.setAttribute(makeAttr(colour::kLightGray, colour::kBlack));
  screen.clearWindow();
  const std::string title = "     Programma Ufficiale  P.L.C.R.   Gestione Tornei";
  for (int column = 1; column <= 79; ++column) {
    // The title has 52 characters, so columns 53 to 79 get spaces that carry its red background
    // on.
    const auto index = static_cast<std::size_t>(column - 1);
    const char ch = index < title.size() ? title[index] : ' ';
    screen.setCell(
        column, 1,
        Cell{static_cast<std::uint8_t>(ch), makeAttr(colour::kLightGreen, colour::kRed)});
    for (int row = 2; row <= 24; ++row)
      screen.setCell(column, row, Cell{176, makeAttr(colour::kBlack, colour::kLightGray)});
    screen.setCell(column, 25, Cell{' ', makeAttr(colour::kBlack, colour::kLightGray)});
  }
  // These cells overwrite the row 25 fill, so they come after it: "ESC" takes columns 2 to 4,
  // column 5 stays blank and the meaning starts at 6.
  const std::string escape = "ESC";
  const std::string meaning = "- Uscita";
  for (std::size_t i = 0; i < escape.size(); ++i)
    screen.setCell(
        2 + static_cast<int>(i), 25,
        Cell{static_cast<std::uint8_t>(escape[i]), makeAttr(colour::kRed, colour::kLightGray)});
  for (std::size_t i = 0; i < meaning.size(); ++i)
    screen.setCell(
        6 + static_cast<int>(i), 25,
        Cell{static_cast<std::uint8_t>(meaning[i]), makeAttr(colour::kBlack, colour::kLightGray)});
}

}  // namespace

int main() {
  Screen screen;
  std::string error;
  auto terminal = palvio::platform::openTerminal(screen, error);
  if (!terminal) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  paintTitleScreen(screen);
  // The console works on the screen and the terminal, so both are declared first and outlive it.
  palvio::console::Console console(screen, *terminal);
  palvio::console::openWindow(console, 12, 5, 68, 24, "Menu Principale", colour::kBlue);
  screen.setTextColor(colour::kWhite);
  screen.cprintf("pid %d\r\n", static_cast<int>(getpid()));
  // The number tells repeated keys apart: Enter twice gives "1: key 13" and "2: key 13".
  for (int count = 1;; ++count) {
    palvio::platform::Key key;
    try {
      key = palvio::console::readKey(console);
    } catch (const palvio::platform::TerminalGone&) {
      return 1;
    }
    // The flag must be shown because codes overlap: the Up arrow is 0 72, while a capital H is
    // plain 72.
    if (key.extended)
      screen.cprintf("%d: key 0 %d\r\n", count, key.code);
    else
      screen.cprintf("%d: key %d\r\n", count, key.code);
    if (key == palvio::platform::keys::kF1) {
      palvio::console::showHelp(console, 1, false);
    } else if (key == palvio::platform::keys::character('q')) {
      break;
    } else if (key == palvio::platform::keys::character('e')) {
      palvio::platform::restoreTerminalNow();
      // std::exit does not unwind main, so the destructors of console, terminal and screen do not
      // run; the terminal has to be restored before it.
      std::exit(0);
    } else if (key == palvio::platform::keys::character('!')) {
      raise(SIGSEGV);
    }
  }
  // Undone in reverse order: the window goes while the terminal is still open.
  palvio::console::closeWindow(console);
  terminal->close();
  return 0;
}
