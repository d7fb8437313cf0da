// The real terminal: renders the Screen with ncursesw and reads the keyboard as DOS key codes.
//
// One terminal is open at a time. openTerminal() takes the terminal over (alternate screen,
// raw keys, colours as the terminfo entry allows) or says in one line why it cannot; the
// caller prints that line on standard error and ends with status 1. From then on the
// terminal is given back clean however the program ends: close() or the destructor,
// restoreTerminalNow() before an immediate exit, a terminating signal (SIGINT, SIGTERM,
// SIGHUP) or a crash signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), after which the
// signal takes its usual course.
//
// The screen needs 80x25 cells. On a smaller terminal a one-line notice replaces it, and
// keys typed blind are dropped, until the terminal is made large enough; a larger terminal
// shows it in its top-left corner.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/system_terminal.h"

struct screen;  // curses' SCREEN

namespace palvio::platform {

enum class ColorMode : std::uint8_t;

class NcursesTerminal final : public SystemTerminal {
 public:
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  Key readKey() override;
  bool keyWaiting() override;
  void refresh() override;

  void close() override;

 private:
  friend std::unique_ptr<SystemTerminal> openTerminal(Screen& screen, std::string& error);
  NcursesTerminal(Screen& screen, ::screen* curses, ColorMode colors);

  bool largeEnough() const;
  std::optional<Key> nextKey(bool wait);
  void redrawAfterResize();
  void showSizeNotice();
  void drawChangedCells();
  void placeCursor();

  Screen& screen_;
  ::screen* curses_;
  ColorMode colors_;
  std::vector<Cell> shown_;  // what the terminal shows, to redraw only what changed
  bool shownValid_ = false;
  std::uint64_t shownVersion_ = 0;
  int cursorState_ = -1;
  std::optional<Key> waiting_;
};

}  // namespace palvio::platform
