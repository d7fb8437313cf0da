#include "platform/ncurses_restore.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/ncurses_curses.h"
#include "platform/ncurses_terminal.h"

namespace palvio::platform {

namespace {
constexpr std::array<int, 8> kSignals{SIGINT, SIGTERM, SIGHUP, SIGSEGV,
                                      SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr int kFirstCrashSignal = 3;

// A signal handler can reach nothing but static storage, so this is the one place the
// terminal's way back lives; it is filled before the handlers are installed and read-only
// afterwards except for `armed`.
struct RestoreState {
  volatile sig_atomic_t armed = 0;
  bool modesKept = false;
  termios modes{};
  std::array<char, 512> reset{};
  std::size_t resetLength = 0;
  std::array<struct sigaction, kSignals.size()> previous{};
  std::array<bool, kSignals.size()> installed{};
  bool exitHookRegistered = false;
};

RestoreState& state() {
  static RestoreState restore;
  return restore;
}

// Copies a terminfo string without its padding ("$<5>"), which only a tputs() would honour.
void appendCapability(RestoreState& restore, const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    if (restore.resetLength == restore.reset.size()) return;
    restore.reset[restore.resetLength++] = *p;
  }
}

void writeAll(const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t written = ::write(STDOUT_FILENO, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

int signalIndex(int signal) {
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    if (kSignals[i] == signal) return static_cast<int>(i);
  return -1;
}

void restoreAndRaise(int signal) {
  const int savedErrno = errno;
  restoreTerminalNow();
  RestoreState& restore = state();
  const int index = signalIndex(signal);
  // The signal then ends the program as it would have without us (or reaches the handler
  // that was there before, such as a sanitizer's), so the parent sees the real cause.
  if (index >= 0) sigaction(signal, &restore.previous[static_cast<std::size_t>(index)], nullptr);
  errno = savedErrno;
  raise(signal);
}

void restoreAtExit() {
  restoreTerminalNow();
}
}  // namespace

void keepTerminalModes() {
  RestoreState& restore = state();
  restore.modesKept = tcgetattr(STDIN_FILENO, &restore.modes) == 0;
  // Taken before curses installs handlers of its own for SIGINT and SIGTERM, so that a
  // re-raised signal meets the program's original disposition, not curses' cleanup.
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    sigaction(kSignals[i], nullptr, &restore.previous[i]);
}

void armTerminalRestore() {
  RestoreState& restore = state();
  restore.resetLength = 0;
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) appendCapability(restore, name);
  // Back on the normal screen the cursor stands where the program left the plain console,
  // at the end of the key-wait line: the shell's prompt must start on a line of its own.
  for (char c : {'\r', '\n'})
    if (restore.resetLength < restore.reset.size()) restore.reset[restore.resetLength++] = c;

  struct sigaction action {};
  action.sa_handler = restoreAndRaise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_NODEFER;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    // An ignored hang-up or interrupt (nohup) stays ignored.
    const bool ignored = restore.previous[i].sa_handler == SIG_IGN;
    restore.installed[i] = static_cast<int>(i) >= kFirstCrashSignal || !ignored;
    if (restore.installed[i]) sigaction(kSignals[i], &action, nullptr);
  }
  if (!restore.exitHookRegistered) restore.exitHookRegistered = std::atexit(restoreAtExit) == 0;
  restore.armed = 1;
}

void disarmTerminalRestore() {
  RestoreState& restore = state();
  restore.armed = 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (restore.installed[i]) sigaction(kSignals[i], &restore.previous[i], nullptr);
    restore.installed[i] = false;
  }
}

bool terminalRestoreArmed() {
  return state().armed != 0;
}

void restoreTerminalNow() {
  RestoreState& restore = state();
  if (restore.armed == 0) return;
  restore.armed = 0;
  writeAll(restore.reset.data(), restore.resetLength);
  if (restore.modesKept) tcsetattr(STDIN_FILENO, TCSANOW, &restore.modes);
}

}  // namespace palvio::platform
