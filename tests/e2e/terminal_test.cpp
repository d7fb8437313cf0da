// The real terminal end to end: key_echo in tmux under several terminal types, and the ways
// a start can fail.
#include <signal.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/tmux_session.h"
#include "fixtures/temp_dir.h"

namespace palvio::e2e {
namespace {

// The path comes from the build as a macro. It is passed to sh as the argument after the script,
// which makes it "$0" there, so the path needs no quoting inside the script text.
constexpr const char* kKeyEcho = PALVIO_KEY_ECHO;
// Runs key_echo, then records the terminal modes before and after and how it ended, and keeps
// the pane open for inspection.
constexpr const char* kWrapper =
    "stty -a > before.txt; \"$0\"; status=$?; stty -a > after.txt; echo \"exited $status\"; "
    "exec sleep 600";

class TerminalTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so no test has to check for tmux itself.
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  // A function that returns a value can't use ASSERT, so a failed start is recorded with EXPECT
  // and the session is handed back anyway. The caller's next wait then fails and stops the test.
  std::unique_ptr<TmuxSession> start(const std::string& term, int width = 80, int height = 25,
                                     const char* wrapper = kWrapper) {
    TmuxOptions options;
    options.command = {"sh", "-c", wrapper, kKeyEcho};
    options.directory = dir_.path();
    options.term = term;
    options.width = width;
    options.height = height;
    auto session = std::make_unique<TmuxSession>(options);
    EXPECT_TRUE(session->started()) << session->error();
    return session;
  }

  // Waits for key_echo's window with its pid line.
  static bool ready(const TmuxSession& session) {
    // The title and the pid line are waited for separately, each with its own limit, because the
    // screen may be captured half drawn. pidOnScreen reads the screen once and relies on the
    // second wait.
    return session.waitFor("Menu Principale") && session.waitFor("pid ");
  }

  palvio::testing::TempDir dir_;
};

// Counts the keys key_echo has shown, so that each expectation names its own line.
class KeyLog {
 public:
  // The session is held by reference and must outlive the log.
  explicit KeyLog(const TmuxSession& session) : session_(session) {}
  // The next key line reads "code" ("0 72", "13").
  ::testing::AssertionResult next(const std::string& code) {
    const std::string line = "║" + std::to_string(++count_) + ": key " + code + " ";
    if (session_.waitFor(line)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line \"" << line << "\" on\n"
                                         << session_.screenText();
  }

 private:
  const TmuxSession& session_;
  int count_ = 0;
};

// Reads the number after the first "pid " on the screen; stoi stops at the first character that is
// not a digit. The result is -1 when no row has the text, and callers must check for that before
// calling kill, since kill(-1, ...) signals every process the user may signal.
int pidOnScreen(const TmuxSession& session) {
  for (const std::string& line : session.captureText()) {
    const auto at = line.find("pid ");
    if (at != std::string::npos) return std::stoi(line.substr(at + 4));
  }
  return -1;
}

// One key and the code expected for it. Two numbers such as "0 72" stand for a key without a
// character, one number for a character or control code.
struct NamedKey {
  std::vector<std::string> tmuxKeys;  // empty: `text` is typed instead
  std::string text;
  // Accented characters are expected in CP437, not Unicode: "è" is 138 and "°" is 248.
  std::string code;
};

// The parameter is the value of TERM the program is started with.
class KeysByTerminal : public TerminalTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeysByTerminal, EveryKeyArrivesWithItsDosCode) {
  auto session = start(GetParam());
  ASSERT_TRUE(ready(*session)) << session->screenText();
  // Control letters arrive as their place in the alphabet: C-y is 25 and C-c is 3. The C-c row
  // also shows that the key is read as input and does not interrupt the program, as the rows after
  // it would fail otherwise.
  const std::vector<NamedKey> table = {
      {{"Home"}, "", "0 71"},  {{"End"}, "", "0 79"},   {{"Up"}, "", "0 72"},
      {{"PPage"}, "", "0 73"}, {{"Left"}, "", "0 75"},  {{"Right"}, "", "0 77"},
      {{"Down"}, "", "0 80"},  {{"NPage"}, "", "0 81"}, {{"IC"}, "", "0 82"},
      {{"DC"}, "", "0 83"},    {{"Enter"}, "", "13"},   {{"BSpace"}, "", "8"},
      {{"Escape"}, "", "27"},  {{"C-y"}, "", "25"},     {{"C-c"}, "", "3"},
      {{}, "a", "97"},         {{}, "è", "138"},        {{}, "°", "248"},
  };
  KeyLog log(*session);
  // The next key is sent once the previous one has been shown. Sent together, a lone Escape and
  // the bytes after it could be read as one sequence.
  for (const NamedKey& key : table) {
    if (key.tmuxKeys.empty())
      session->sendText(key.text);
    else
      session->sendKeys(key.tmuxKeys);
    ASSERT_TRUE(log.next(key.code)) << "key " << (key.text.empty() ? key.tmuxKeys[0] : key.text);
  }
  // F1 opens the menu help over the window; its text shows the accented letters of CP437.
  session->sendKeys({"F1"});
  // Help must be open before Escape is sent, or the Escape could be taken as an ordinary key.
  ASSERT_TRUE(session->waitFor("- Utilizzo del Menu -")) << session->screenText();
  EXPECT_TRUE(session->waitFor("del TURNO indica quale turno è in attuale"))
      << session->screenText();
  session->sendKeys({"Escape"});
  // The next numbered line belongs to F1 (0 59). The Escape that closed the help must not appear
  // in its place as 27. This wait has to come before the check below, which reads the screen once
  // without polling.
  EXPECT_TRUE(log.next("0 59"));
  EXPECT_EQ(session->screenText().find("Utilizzo del Menu"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeysByTerminal, ::testing::Values("tmux-256color", "xterm"));

// What terminals send, byte for byte, whatever their terminfo entry says.
class SequencesByTerminal : public TerminalTest,
                            public ::testing::WithParamInterface<const char*> {};

// The same table must hold for all four terminal types, so decoding can't depend on the terminfo
// entry alone.
TEST_P(SequencesByTerminal, CommonKeySequencesAreDecoded) {
  auto session = start(GetParam());
  ASSERT_TRUE(ready(*session)) << session->screenText();
  // Cursor keys come in two forms, ESC [ and ESC O, depending on the keypad mode, and both must
  // give the same code. Likewise 0x7f and \b both mean 8, and \r and \n both mean 13. The last row
  // is "à" as two UTF-8 bytes, expected as the single CP437 code 133.
  const std::vector<std::pair<std::string, std::string>> table = {
      {"\033[A", "0 72"},  {"\033OA", "0 72"},  {"\033[B", "0 80"},  {"\033OB", "0 80"},
      {"\033[C", "0 77"},  {"\033OC", "0 77"},  {"\033[D", "0 75"},  {"\033OD", "0 75"},
      {"\033[H", "0 71"},  {"\033OH", "0 71"},  {"\033[1~", "0 71"}, {"\033[F", "0 79"},
      {"\033OF", "0 79"},  {"\033[4~", "0 79"}, {"\033[2~", "0 82"}, {"\033[3~", "0 83"},
      {"\033[5~", "0 73"}, {"\033[6~", "0 81"}, {"\x7f", "8"},       {"\b", "8"},
      {"\r", "13"},        {"\n", "13"},        {"\x19", "25"},      {"\xc3\xa0", "133"},
  };
  KeyLog log(*session);
  for (const auto& [bytes, code] : table) {
    session->sendBytes(bytes);
    std::string shown;
    // Bytes are listed as decimal numbers so that a failure message holds no raw escapes: "\033[A"
    // is shown as 27 91 65. The cast keeps bytes above 127 positive, so 0xc3 reads 195.
    for (const char b : bytes) shown += " " + std::to_string(static_cast<unsigned char>(b));
    ASSERT_TRUE(log.next(code)) << "bytes" << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, SequencesByTerminal,
                         ::testing::Values("tmux-256color", "xterm", "vt100", "linux"));

// Colours use the numbering of CapturedCell, with -1 for the terminal's default.
struct ExpectedStyle {
  int foreground;
  int background;
  bool bold;
  bool reverse;
};

struct ColourCase {
  const char* term;
  ExpectedStyle frame;  // yellow on blue
  ExpectedStyle title;  // light green on red
  ExpectedStyle shade;  // black on light grey
};

// Without this operator GoogleTest would print the parameter as raw bytes.
std::ostream& operator<<(std::ostream& out, const ColourCase& colours) {
  return out << colours.term;
}

class ColoursByTerminal : public TerminalTest, public ::testing::WithParamInterface<ColourCase> {};

// EXPECT lets one run report every attribute that differs. Blink is not compared.
void expectStyle(const CapturedCell& cell, const ExpectedStyle& style, const char* what) {
  EXPECT_EQ(cell.foreground, style.foreground) << what;
  EXPECT_EQ(cell.background, style.background) << what;
  EXPECT_EQ(cell.bold, style.bold) << what;
  EXPECT_EQ(cell.reverse, style.reverse) << what;
}

TEST_P(ColoursByTerminal, FrameAndTitleScreenShowInTheirColours) {
  const ColourCase& colours = GetParam();
  auto session = start(colours.term);
  ASSERT_TRUE(ready(*session)) << session->screenText();
  const CapturedScreen cells = session->captureCells();
  // Sizes are asserted first because cellAt indexes without a bounds check.
  ASSERT_EQ(cells.size(), 25u);
  for (const auto& row : cells) ASSERT_EQ(row.size(), 80u);
  auto at = [&](int column, int row) { return cellAt(cells, column, row); };

  // Positions count from 1: the frame covers columns 12 to 68 and rows 5 to 24.
  EXPECT_EQ(at(12, 5).glyph, "╔");
  EXPECT_EQ(at(68, 5).glyph, "╗");
  EXPECT_EQ(at(12, 24).glyph, "╚");
  EXPECT_EQ(at(68, 24).glyph, "╝");
  EXPECT_EQ(at(40, 24).glyph, "═");
  EXPECT_EQ(at(12, 10).glyph, "║");
  EXPECT_EQ(at(1, 2).glyph, "░");
  expectStyle(at(12, 5), colours.frame, "frame corner");
  expectStyle(at(12, 10), colours.frame, "frame side");
  expectStyle(at(6, 1), colours.title, "title bar");
  expectStyle(at(1, 2), colours.shade, "shade");
  std::string titleRow;
  // The top border is joined cell by cell, since its line characters take three bytes each in
  // UTF-8 and a column is not a byte offset.
  for (int column = 12; column <= 68; ++column) titleRow += at(column, 5).glyph;
  EXPECT_NE(titleRow.find(" Menu Principale "), std::string::npos) << titleRow;
}

// Each style lists foreground, background, bold and reverse. Yellow is 11 with 16 colours, which
// is 3 + 8; with 8 colours it becomes 3 with bold set.
INSTANTIATE_TEST_SUITE_P(
    Terminals, ColoursByTerminal,
    ::testing::Values(
        // 16 colours: bright foregrounds are colours 8-15.
        ColourCase{
            "tmux-256color", {11, 4, false, false}, {10, 1, false, false}, {0, 7, false, false}},
        // 8 colours: bright foregrounds are bold.
        ColourCase{"xterm", {3, 4, true, false}, {2, 1, true, false}, {0, 7, false, false}},
        // No colours: bright is bold, the light grey shade and the red bar are reversed.
        ColourCase{"vt100", {-1, -1, true, false}, {-1, -1, true, true}, {-1, -1, false, true}}),
    [](const auto& info) {
      std::string name = info.param.term;
      // GoogleTest does not accept a hyphen in a test name, so "tmux-256color" becomes
      // "tmux256color".
      std::erase(name, '-');
      return name;
    });

struct ExitCase {
  const char* name;
  const char* key;  // typed to end it, or nullptr
  int signal;       // sent to end it, or 0
  // Text expected from the wrapper, or nullptr when the status is not checked. The shell reports a
  // death by signal as 128 plus the signal number, so SIGTERM (15) gives 143.
  const char* status;
};

std::ostream& operator<<(std::ostream& out, const ExitCase& exit) {
  return out << exit.name;
}

class ExitPaths : public TerminalTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitPaths, TerminalIsGivenBackClean) {
  const ExitCase& exit = GetParam();
  auto session = start("xterm");
  ASSERT_TRUE(ready(*session)) << session->screenText();
  if (exit.key != nullptr) {
    session->sendText(exit.key);
  } else {
    // The signal goes to this one process, so the wrapper's shell lives on to record the modes and
    // print the status.
    const int pid = pidOnScreen(*session);
    ASSERT_GT(pid, 0) << session->screenText();
    ASSERT_EQ(kill(pid, exit.signal), 0);
  }
  // The wrapper prints this after stty has written after.txt, so the file is complete once the
  // text shows.
  ASSERT_TRUE(session->waitFor("exited ")) << session->screenText();
  if (exit.status != nullptr) {
    EXPECT_TRUE(session->waitFor(exit.status)) << session->screenText();
  }

  EXPECT_EQ(dir_.read("after.txt"), dir_.read("before.txt")) << "terminal modes changed";
  EXPECT_EQ(session->query("#{alternate_on} #{cursor_flag} #{keypad_flag}"), "0 1 0")
      << "alternate screen, cursor visible, keypad mode";
  const std::string screen = session->screenText();
  for (const char* leftover : {"Menu Principale", "░", "pid "})
    EXPECT_EQ(screen.find(leftover), std::string::npos) << leftover << " left on\n" << screen;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExitPaths,
    ::testing::Values(ExitCase{"Quit", "q", 0, "exited 0"},
                      ExitCase{"RestoreNowThenExit", "e", 0, "exited 0"},
                      // The exit status of a crash depends on the build (sanitizers catch it).
                      ExitCase{"Crash", "!", 0, nullptr},
                      ExitCase{"Terminate", nullptr, SIGTERM, "exited 143"},
                      ExitCase{"HangUp", nullptr, SIGHUP, "exited 129"},
                      ExitCase{"Interrupt", nullptr, SIGINT, "exited 130"}),
    [](const auto& info) { return std::string(info.param.name); });

// Under nohup no SIGHUP ends the program when its terminal goes away; reading from the dead
// terminal must end it rather than spin.
TEST_F(TerminalTest, VanishedTerminalEndsTheProgramWhenHangUpIsIgnored) {
  // An ignored signal stays ignored in the programs a shell starts, so key_echo inherits this. The
  // shell ignores the hang-up too and survives to write the status file.
  auto session = start("xterm", 80, 25, "trap '' HUP; \"$0\"; echo $? > status.txt");
  ASSERT_TRUE(ready(*session)) << session->screenText();
  // The pid must be read now, as there is no screen to read after the reset.
  const int pid = pidOnScreen(*session);
  ASSERT_GT(pid, 0) << session->screenText();
  session.reset();  // the server goes, and the terminal with it
  // The text is what echo writes for exit status 1, newline included.
  const bool ended = waitUntil([&] { return dir_.read("status.txt") == "1\n"; });
  kill(pid, SIGKILL);  // in case it did not
  EXPECT_TRUE(ended) << "status: " << dir_.read("status.txt");
}

TEST_F(TerminalTest, SmallTerminalShowsNoticeUntilResized) {
  // One row short of the 25 that are needed.
  auto session = start("tmux-256color", 80, 24);
  ASSERT_TRUE(session->waitFor("Il terminale deve essere almeno 80x25, ora è 80x24"))
      << session->screenText();
  EXPECT_EQ(session->screenText().find("Menu Principale"), std::string::npos);
  session->resize(80, 25);
  ASSERT_TRUE(ready(*session)) << session->screenText();
  EXPECT_EQ(session->screenText().find("Il terminale"), std::string::npos);
  // A key typed after the resize shows that input works as well as drawing; "b" is 98.
  session->sendText("b");
  EXPECT_TRUE(session->waitFor(": key 98 ")) << session->screenText();
}

TEST_F(TerminalTest, LargerTerminalShowsTheScreenTopLeft) {
  auto session = start("tmux-256color", 100, 30);
  ASSERT_TRUE(ready(*session)) << session->screenText();
  const CapturedScreen cells = session->captureCells();
  ASSERT_EQ(cells.size(), 30u);
  // These indices count from 0, so [4][11] is the corner that cellAt would call column 12, row 5.
  EXPECT_EQ(cells[4][11].glyph, "╔");
  EXPECT_EQ(cells[23][67].glyph, "╝");
  EXPECT_EQ(cells[1][0].glyph, "░");
  EXPECT_EQ(cells[1][78].glyph, "░");
  // The top, a middle and the bottom row of the 80x25 area are checked to the right of column 80.
  // The loop after this one covers the five rows below the area.
  for (int row : {0, 12, 24}) {
    ASSERT_EQ(cells[static_cast<std::size_t>(row)].size(), 100u);
    for (std::size_t column = 80; column < 100; ++column)
      EXPECT_EQ(cells[static_cast<std::size_t>(row)][column].glyph, " ")
          << "row " << row + 1 << " column " << column + 1;
  }
  for (std::size_t row = 25; row < 30; ++row)
    for (const CapturedCell& cell : cells[row]) EXPECT_EQ(cell.glyph, " ") << "row " << row + 1;
}

struct FailedStart {
  const char* name;
  ProcessOptions::Terminal terminal;
  const char* termSetting;  // "NAME=value" or "NAME" to remove it
  // Text the error line must contain.
  const char* mentions;
};

std::ostream& operator<<(std::ostream& out, const FailedStart& failed) {
  return out << failed.name;
}

class FailedStarts : public ::testing::TestWithParam<FailedStart> {};

TEST_P(FailedStarts, OneLineOnStandardErrorAndStatusOne) {
  const FailedStart& failed = GetParam();
  ProcessOptions options;
  options.terminal = failed.terminal;
  options.environment = {failed.termSetting};
  ProcessResult result = runProcess({kKeyEcho}, options);
  ASSERT_TRUE(result.started);
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, 1);
  ASSERT_FALSE(result.errorOutput.empty());
  // The first newline must be the last character, which means exactly one complete line. The check
  // for empty output above keeps size() - 1 from wrapping around.
  EXPECT_EQ(result.errorOutput.find('\n'), result.errorOutput.size() - 1) << result.errorOutput;
  EXPECT_NE(result.errorOutput.find(failed.mentions), std::string::npos) << result.errorOutput;
  // Nothing reached the terminal: no half-initialised screen, no stray escape sequences.
  EXPECT_EQ(result.output, "");
}

// In the row with control bytes the escape must come back as "?", so that printing the message
// can't clear the user's screen.
INSTANTIATE_TEST_SUITE_P(
    Starts, FailedStarts,
    ::testing::Values(
        FailedStart{"UnknownTerm", ProcessOptions::Terminal::kInputAndOutput,
                    "TERM=nonexistent-term", "TERM=nonexistent-term"},
        FailedStart{"TermWithControlBytes", ProcessOptions::Terminal::kInputAndOutput,
                    "TERM=bad\033[2Jterm", "TERM=bad?[2Jterm"},
        FailedStart{"NoTerm", ProcessOptions::Terminal::kInputAndOutput, "TERM", "TERM"},
        // Known, but unable to move the cursor: every screen would be drawn blind.
        FailedStart{"DumbTerm", ProcessOptions::Terminal::kInputAndOutput, "TERM=dumb",
                    "cursore (TERM=dumb)"},
        FailedStart{"NoTerminalAtAll", ProcessOptions::Terminal::kNone, "TERM=xterm", "terminale"},
        FailedStart{"OutputNotATerminal", ProcessOptions::Terminal::kInputOnly, "TERM=xterm",
                    "terminale"}),
    [](const auto& info) { return std::string(info.param.name); });

// Any terminfo entry without cursor motion (cup) is refused, not only "dumb": here one with a
// clear and colours but no way to address a cell, compiled into a private TERMINFO.
TEST(TerminalWithoutCursorMotion, IsRefusedLikeAnUnknownOne) {
  palvio::testing::TempDir dir;
  dir.write("nocup.src",
            "palvio-nocup|a screen without cursor motion,\n"
            "\tam, cols#80, lines#25, colors#8, pairs#64,\n"
            "\tbel=^G, clear=\\E[H\\E[2J, cr=\\r, cud1=\\n, ind=\\n, setaf=\\E[3%p1%dm,\n");
  // tic compiles the description into the private directory, so the system's terminfo database is
  // left alone.
  const ProcessResult compiled =
      runProcess({"tic", "-o", dir.file("terminfo"), dir.file("nocup.src")});
  ASSERT_EQ(compiled.exitStatus, 0) << compiled.errorOutput;

  ProcessOptions options;
  options.terminal = ProcessOptions::Terminal::kInputAndOutput;
  // TERMINFO directs the lookup to that directory; the entry would be unknown without it, and the
  // message would not be the one about the cursor.
  options.environment = {"TERMINFO=" + dir.file("terminfo"), "TERM=palvio-nocup"};
  const ProcessResult result = runProcess({kKeyEcho}, options);
  ASSERT_TRUE(result.started);
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.errorOutput,
            "Palvio: il terminale non sa posizionare il cursore (TERM=palvio-nocup)\n");
  EXPECT_EQ(result.output, "");
}

}  // namespace
}  // namespace palvio::e2e
