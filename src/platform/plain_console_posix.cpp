#include "platform/plain_console.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

namespace palvio::platform {

namespace {
// How long the rest of an escape sequence may trail its ESC.
constexpr int kSequenceGapMs = 25;

void writeOut(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

std::optional<unsigned char> readInputByte() {
  for (;;) {
    unsigned char byte = 0;
    const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

// The next byte when one arrives within the gap of a key's own sequence.
std::optional<unsigned char> trailingByte() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, kSequenceGapMs) <= 0 || (input.revents & POLLIN) == 0) return std::nullopt;
  return readInputByte();
}

// A key can be several bytes (an arrow, F1, an accented letter). They all belong to the one
// key read here; left in the queue they would reach the next reader as keys of their own.
// True when an ESC was the start of such a sequence, not the ESC key.
bool consumeRestOfKey(unsigned char first) {
  if (first == 0x1B) {
    auto next = trailingByte();
    if (next == '[') {
      auto byte = trailingByte();
      if (byte == '[') byte = trailingByte();  // the Linux console's "\033[[A" for F1
      while (byte && (*byte < 0x40 || *byte > 0x7E)) byte = trailingByte();
    } else if (next == 'O') {
      trailingByte();
    }
    return next.has_value();
  }
  const int continuation = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
  for (int i = 0; i < continuation; ++i)
    if (!trailingByte()) break;
  return false;
}

// While the terminal is in raw mode a termination signal must not end the program before the
// modes are back: such signals are held and noticed through a signalfd, the modes restored,
// and then the signal is let through.
class SignalHold {
 public:
  SignalHold() {
    sigemptyset(&held_);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      struct sigaction current {};
      // An ignored signal stays out of the set: held, it would count as a wake-up.
      if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
        sigaddset(&held_, signal);
    }
    sigprocmask(SIG_BLOCK, &held_, &previous_);
    fd_ = signalfd(-1, &held_, SFD_CLOEXEC);
  }
  ~SignalHold() {
    if (fd_ >= 0) ::close(fd_);
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;
  int fd() const { return fd_; }

 private:
  sigset_t held_;
  sigset_t previous_;
  int fd_ = -1;
};

enum class RawRead { kKey, kEnd, kSignal };

RawRead readRawKey(bool discardPending, int signalFd, unsigned char& key) {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) {
    auto byte = readInputByte();
    if (!byte) return RawRead::kEnd;
    key = *byte;
    return RawRead::kKey;
  }
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | ISTRIP));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSAFLUSH drops what was typed before the question in the same step as entering raw mode.
  tcsetattr(STDIN_FILENO, discardPending ? TCSAFLUSH : TCSANOW, &raw);
  RawRead result = RawRead::kEnd;
  for (;;) {
    std::array<pollfd, 2> waits{{{STDIN_FILENO, POLLIN, 0}, {signalFd, POLLIN, 0}}};
    const int ready = poll(waits.data(), signalFd >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) break;
    if ((waits[1].revents & POLLIN) != 0) {
      result = RawRead::kSignal;
      break;
    }
    if (auto byte = readInputByte()) {
      // An extended key, as DOS gives its first byte.
      key = consumeRestOfKey(*byte) ? 0 : *byte;
      result = RawRead::kKey;
    }
    break;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  return result;
}

std::optional<unsigned char> readTerminalKey(bool discardPending) {
  for (;;) {
    unsigned char key = 0;
    RawRead result;
    {
      SignalHold hold;
      result = readRawKey(discardPending, hold.fd(), key);
    }
    // Still here after a held signal: it had a handler that returned; keep waiting.
    if (result == RawRead::kSignal) continue;
    if (result == RawRead::kEnd) return std::nullopt;
    return key;
  }
}
}  // namespace

StdioConsole::StdioConsole()
    : inputIsTerminal_(isatty(STDIN_FILENO) != 0),
      outputIsTerminal_(isatty(STDOUT_FILENO) != 0),
      localeText_(LocaleText::environmentCodeset()) {}

void StdioConsole::show(std::string_view bytes) {
  writeOut(localeText_.convert(bytes));
}

std::optional<unsigned char> StdioConsole::waitKey() {
  return inputIsTerminal_ ? readTerminalKey(true) : readInputByte();
}

std::optional<unsigned char> StdioConsole::readByte() {
  return inputIsTerminal_ ? readTerminalKey(false) : readInputByte();
}

}  // namespace palvio::platform
