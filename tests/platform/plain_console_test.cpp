#include "platform/plain_console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace palvio::platform {
namespace {

TEST(StringConsole, KeysComeFromTheInputAndEndOfInputGoesOn) {
  StringConsole console(" 0\x1b");
  EXPECT_EQ(console.waitKey(), ' ');
  EXPECT_EQ(console.readByte(), '0');
  EXPECT_EQ(console.readByte(), 0x1B);
  EXPECT_EQ(console.readByte(), std::nullopt);
  EXPECT_EQ(console.waitKey(), std::nullopt);  // at end of input it does not wait
  EXPECT_EQ(console.readByte(), std::nullopt);
}

TEST(StringConsole, CountersKeepOnlyTheirLastDrawing) {
  StringConsole console;
  console.write("\r\n Inizio");
  console.counter("\r Giocatori caricati : 1");
  console.counter("\r Giocatori caricati : 2");
  console.counter("\r Giocatori caricati : 3");
  console.finishCounter();
  console.finishCounter();  // nothing left to write
  console.counter("\r Partite : 7");
  console.write("\r\n Fine");  // a write first puts out the pending counter
  EXPECT_EQ(console.output(), "\r\n Inizio\r Giocatori caricati : 3\r Partite : 7\r\n Fine");
}

// StdioConsole works on the process's own standard input and output, so each case runs in a
// child with those replaced; the child reports through a pipe.
struct ChildRun {
  int exitStatus = -1;
  int signal = 0;
  std::string report;
};

class Child {
 public:
  // Forks; in the child, `input` and `output` become standard input and output and `body`
  // runs with the report pipe, then the child ends with status 0.
  Child(int input, int output, const std::function<void(int report)>& body) {
    std::array<int, 2> fds{};
    if (pipe(fds.data()) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      dup2(input, STDIN_FILENO);
      dup2(output, STDOUT_FILENO);
      body(fds[1]);
      std::fflush(stdout);
      _exit(0);
    }
    close(fds[1]);
    report_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (report_ >= 0) close(report_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  ChildRun finish() {
    ChildRun run;
    std::array<char, 256> buffer;
    ssize_t got;
    while ((got = read(report_, buffer.data(), buffer.size())) > 0)
      run.report.append(buffer.data(), static_cast<std::size_t>(got));
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
  }

 private:
  pid_t pid_ = -1;
  int report_ = -1;
};

void report(int fd, const std::string& text) {
  ssize_t ignored = write(fd, text.data(), text.size());
  (void)ignored;
}

std::string describe(std::optional<unsigned char> byte) {
  return byte ? std::to_string(*byte) : "end";
}

// A pseudo-terminal pair; the test holds the master, the child gets the other side.
struct TerminalPair {
  TerminalPair() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  }
  ~TerminalPair() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  TerminalPair(const TerminalPair&) = delete;
  TerminalPair& operator=(const TerminalPair&) = delete;

  bool ok() const { return master >= 0 && slave >= 0; }
  bool canonical() const {
    termios modes{};
    return tcgetattr(slave, &modes) == 0 && (modes.c_lflag & ICANON) != 0;
  }
  // Waits (with a generous limit against a hang) until the child has put the terminal in
  // raw mode, which it does in the same step as discarding what was typed before.
  bool waitForRawMode() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (canonical()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  void type(const std::string& bytes) const {
    ssize_t ignored = write(master, bytes.data(), bytes.size());
    (void)ignored;
  }
  std::string drain() const {
    std::string out;
    std::array<char, 256> buffer;
    for (;;) {
      pollfd wait{master, POLLIN, 0};
      if (poll(&wait, 1, 100) <= 0) return out;
      const ssize_t got = read(master, buffer.data(), buffer.size());
      if (got <= 0) return out;
      out.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }

  int master = -1;
  int slave = -1;
};

TEST(StdioConsole, FromAPipeEveryByteIsAKeyInOrderThenEndOfInput) {
  std::array<int, 2> input{};
  ASSERT_EQ(pipe(input.data()), 0);
  ASSERT_EQ(write(input[1], "7 12", 4), 4);
  close(input[1]);
  Child child(input[0], STDERR_FILENO, [](int out) {
    StdioConsole console;
    console.waitKey();  // takes the "7": nothing is discarded from a pipe
    std::string seen;
    for (int i = 0; i < 4; ++i) seen += describe(console.readByte()) + " ";
    console.waitKey();  // end of input: goes on
    report(out, seen);
  });
  close(input[0]);
  ASSERT_TRUE(child.started());
  const ChildRun run = child.finish();
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.report, "32 49 50 end ");
}

TEST(StdioConsole, OffATerminalEachCounterIsPrintedOnceWithItsLastValue) {
  std::array<int, 2> output{};
  ASSERT_EQ(pipe(output.data()), 0);
  int null = open("/dev/null", O_RDONLY);
  Child child(null, output[1], [](int) {
    StdioConsole console;
    console.write("\r\n Calcolo...");
    for (int i = 1; i <= 300; ++i) console.counter("\r Giocatori : " + std::to_string(i));
    console.write("\r\n Fase due");
    console.counter("\r Partite : 1");
    console.counter("\r Partite : 2");
    console.finishCounter();
    // A counter standing on its message's line: the message is not printed a second time.
    console.write("\r\n\r\n Fase tre...");
    console.counter("\r Fase tre...  Iterazioni : 1");
    console.counter("\r Fase tre...  Iterazioni : 9");
    console.write("\r\n");
  });
  close(null);
  close(output[1]);
  ASSERT_TRUE(child.started());
  std::string printed;
  std::array<char, 512> buffer;
  ssize_t got;
  while ((got = read(output[0], buffer.data(), buffer.size())) > 0)
    printed.append(buffer.data(), static_cast<std::size_t>(got));
  close(output[0]);
  EXPECT_EQ(child.finish().exitStatus, 0);
  EXPECT_EQ(printed,
            "\r\n Calcolo...\r Giocatori : 300\r\n Fase due\r Partite : 2"
            "\r\n\r\n Fase tre...  Iterazioni : 9\r\n");
}

// A counter that moves with every line of a large database is drawn at once, then a few times
// a second, and its last value always.
TEST(StdioConsole, OnATerminalCountersAreDrawnAFewTimesASecondAndAlwaysTheLast) {
  TerminalPair terminal;
  ASSERT_TRUE(terminal.ok());
  termios modes{};
  tcgetattr(terminal.slave, &modes);
  modes.c_oflag &= static_cast<tcflag_t>(~OPOST);  // the bytes as written
  tcsetattr(terminal.slave, TCSANOW, &modes);
  Child child(terminal.slave, terminal.slave, [](int) {
    StdioConsole console;
    for (int i = 1; i <= 20000; ++i) console.counter("\r N : " + std::to_string(i));
    console.finishCounter();
    console.counter("\r M : 1");
    console.write("\r\n");
  });
  ASSERT_TRUE(child.started());
  EXPECT_EQ(child.finish().exitStatus, 0);
  const std::string drawn = terminal.drain();
  EXPECT_TRUE(drawn.starts_with("\r N : 1\r")) << drawn.substr(0, 40);
  EXPECT_TRUE(drawn.ends_with("\r N : 20000\r M : 1\r\n")) << drawn.substr(drawn.size() - 40);
  EXPECT_LT(std::count(drawn.begin(), drawn.end(), '\r'), 100);
}

TEST(StdioConsole, OnATerminalAKeyIsReadWholeAndWhatWasTypedBeforeIsDiscarded) {
  struct Case {
    const char* name;
    std::string key;
  };
  const Case cases[] = {
      {"letter", "k"},
      {"arrow", "\x1b[A"},
      {"keypad arrow", "\x1bOB"},
      {"page down", "\x1b[6~"},
      {"linux console F1", "\x1b[[A"},
      {"accented letter", "\xc3\xa8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalPair terminal;
    ASSERT_TRUE(terminal.ok());
    // A complete line, so that it can be seen waiting in the terminal's queue.
    terminal.type("zz\n");
    Child child(terminal.slave, STDERR_FILENO, [&](int out) {
      pollfd typed{STDIN_FILENO, POLLIN, 0};
      poll(&typed, 1, 20000);
      StdioConsole console;
      console.waitKey();
      const auto next = console.readByte();
      termios modes{};
      tcgetattr(STDIN_FILENO, &modes);
      const bool restored = (modes.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
      report(out, describe(next) + (restored ? " restored" : " raw"));
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(terminal.waitForRawMode());
    terminal.type(c.key + "5");
    const ChildRun run = child.finish();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.report, "53 restored");
  }
}

// ESC alone is 27; an escape sequence is an extended key, 0, so that an arrow cannot pass for
// ESC. Ctrl+C is a key too: the terminal's signals are off.
TEST(StdioConsole, OnATerminalEscapeAloneIsAKeyASequenceIsZeroAndCtrlCAKey) {
  const std::pair<std::string, std::string> cases[] = {
      {"\x1b", "27"}, {"\x1b[A", "0"}, {"\x1bOB", "0"}, {"\x03", "3"}};
  for (const auto& [typed, read] : cases) {
    TerminalPair terminal;
    ASSERT_TRUE(terminal.ok());
    Child child(terminal.slave, STDERR_FILENO, [](int out) {
      StdioConsole console;
      report(out, describe(console.readByte()));
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(terminal.waitForRawMode());
    terminal.type(typed);
    const ChildRun run = child.finish();
    EXPECT_EQ(run.report, read) << read;
    EXPECT_EQ(run.signal, 0) << read;
  }
}

TEST(StdioConsole, OnATerminalDigitsTypedQuicklyAreAllKept) {
  TerminalPair terminal;
  ASSERT_TRUE(terminal.ok());
  Child child(terminal.slave, STDERR_FILENO, [](int out) {
    StdioConsole console;
    std::string digits;
    for (int i = 0; i < 8; ++i) digits += static_cast<char>(console.readByte().value_or('?'));
    report(out, digits);
  });
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(terminal.waitForRawMode());
  terminal.type("01021999");  // pasted: one burst
  EXPECT_EQ(child.finish().report, "01021999");
}

TEST(StdioConsole, OnATerminalHangUpIsEndOfInput) {
  TerminalPair terminal;
  ASSERT_TRUE(terminal.ok());
  const int master = terminal.master;
  Child child(terminal.slave, STDERR_FILENO, [master](int out) {
    close(master);  // the forked copy would keep the terminal up
    StdioConsole console;
    report(out, describe(console.readByte()));
  });
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(terminal.waitForRawMode());
  close(terminal.master);
  terminal.master = -1;
  EXPECT_EQ(child.finish().report, "end");
}

TEST(StdioConsole, ATerminationSignalWhileWaitingLeavesTheTerminalModesRestored) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    TerminalPair terminal;
    ASSERT_TRUE(terminal.ok());
    Child child(terminal.slave, STDERR_FILENO, [](int) {
      StdioConsole console;
      console.waitKey();
      _exit(3);  // a key must not end the wait here
    });
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(terminal.waitForRawMode());
    kill(child.pid(), signal);
    const ChildRun run = child.finish();
    EXPECT_EQ(run.signal, signal);
    EXPECT_TRUE(terminal.canonical());
  }
}

}  // namespace
}  // namespace palvio::platform
