// The real terminal of the interactive run: ncursesw on Linux (ncurses_terminal.h), the
// Win32 console on Windows (console_terminal_win32.h). One is open at a time.
#pragma once

#include <memory>
#include <string>

#include "platform/screen.h"
#include "platform/terminal.h"

namespace palvio::platform {

// Thrown by a read when the terminal has gone away for good (its window closed under the
// program): waiting on it would spin. The terminal is already given back when it arrives; the
// run that catches it ends with status 1.
struct TerminalGone {};

class SystemTerminal : public Terminal {
 public:
  // Gives the terminal back; nothing is drawn or read afterwards. Safe to call twice.
  virtual void close() = 0;
};

// Takes the terminal over for `screen`, which must outlive the terminal. On failure returns
// nullptr and sets `error` to a one-line message saying why it cannot.
std::unique_ptr<SystemTerminal> openTerminal(Screen& screen, std::string& error);

// Puts the terminal back as it was before openTerminal() (modes, cursor, colours, size),
// from anywhere, signal handlers included; for a program about to end at once, such as the
// disk-error prompt's Exit. Does nothing when no terminal is open or it was already restored.
void restoreTerminalNow();

}  // namespace palvio::platform
