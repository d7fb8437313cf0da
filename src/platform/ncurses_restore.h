// The way back from curses that works from anywhere, signal handlers included.
//
// keepTerminalModes() runs before curses changes the terminal or the signal handlers;
// armTerminalRestore() once curses owns it precomputes the reset strings of the terminfo entry and
// installs the signal handlers; from then restoreTerminalNow() (ncurses_terminal.h) writes them and
// puts the kept modes back. disarmTerminalRestore() ends it after a normal close.
#pragma once

namespace palvio::platform {

void keepTerminalModes();
void armTerminalRestore();
void disarmTerminalRestore();
// True between arming and the first restore or disarm.
bool terminalRestoreArmed();

}  // namespace palvio::platform
