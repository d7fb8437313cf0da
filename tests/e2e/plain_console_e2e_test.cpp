// The plain console of the real binary: the rating run's key wait and date prompt left or
// corrected from a pipe and on a terminal, the text in the locale's characters, each progress
// line once off a terminal, and every message and shell prompt on a line of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e/batch_runs.h"
#include "e2e/child_process.h"
#include "e2e/tmux_session.h"
#include "fixtures/temp_dir.h"

namespace palvio::e2e {
namespace {

// No locale set at all: what a bare system or a cron job gives.
const std::vector<std::string> kNoLocale = {"LC_ALL", "LC_CTYPE", "LANG"};
constexpr std::string_view kDateNotTyped = "\r\n\r\n Data del Torneo non inserita!!!\r\n\r\n";

std::set<std::string> filesIn(const palvio::testing::TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename().string());
  return names;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// The date of the new database's player lines ("01/02/1999" at their end).
std::string dateInDatabase(const palvio::testing::TempDir& dir) {
  const std::string database = dir.read("Palvio.DBA");
  const std::size_t line = database.find("Rossi Mario");
  if (line == std::string::npos) return "no Rossi Mario";
  const std::size_t end = database.find('\r', line);
  return database.substr(end - 10, 10);
}

TEST(PlainConsoleEndToEnd, FromAPipeEscCtrlCCtrlDOrTheEndLeaveTheRatingRunWritingNothing) {
  // The first byte answers the key wait.
  for (const std::string typed :
       {"\x1b", "\x03", " 0102\x1b", " 0102199\x03", " 01\x04", "", " 0102", " 15131999"}) {
    palvio::testing::TempDir dir;
    dir.write("Rating.TXT", twoPlayerRatingReport());
    const ProcessResult run = runPalvioOnPipe(dir.path(), {"CalcRat"}, typed);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitStatus, 1) << typed;
    EXPECT_TRUE(run.output.ends_with(kDateNotTyped)) << typed << "\n" << run.output;
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"Palvio.LCK", "Rating.TXT"})) << typed;
  }
}

TEST(PlainConsoleEndToEnd, FromAPipeBackspaceTakesBackADigitAndEachProgressLineAppearsOnce) {
  palvio::testing::TempDir dir;
  dir.write("Rating.TXT", twoPlayerRatingReport());
  // 0103, two digits taken back (8 and 127), then 021999.
  const ProcessResult run = runPalvioOnPipe(dir.path(), {"CalcRat"},
                                            " 0103\b\x7f"
                                            "021999");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_EQ(dateInDatabase(dir), "01/02/1999");
  EXPECT_NE(run.output.find("\r Inserire la Data del Torneo (GG/MM/AAAA) : 01/0./....\r"),
            std::string::npos)
      << run.output;
  // Each stage's line once, its counter following it on the same line.
  for (const std::string line :
       {" Raccolta Informazioni dal file Rating.TXT...",
        " Calcolo Rating dei Giocatori Esordienti...", " Aggiorno il Database Giocatori..."})
    EXPECT_EQ(occurrences(run.output, line), 1u) << line << "\n" << run.output;
  for (const std::string line :
       {"\r\n Raccolta Informazioni dal file Rating.TXT...  Giocatori caricati : 2\r\n",
        "\r\n Aggiorno il Database Giocatori...  Giocatori in archivio : 2\r\n"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST(PlainConsoleEndToEnd, TextIsInTheLocalesCharactersAndTheFilesStayCp437) {
  struct LocaleCase {
    std::vector<std::string> environment;
    std::string egia;  // "è già" as the run must write it
  };
  const std::vector<LocaleCase> cases = {
      {kNoLocale, "\xC3\xA8 gi\xC3\xA0"},
      {{"LC_ALL", "LC_CTYPE", "LANG=C"}, "\xC3\xA8 gi\xC3\xA0"},
      {{"LC_ALL=C.UTF-8"}, "\xC3\xA8 gi\xC3\xA0"},
      {{"LC_ALL", "LC_CTYPE", "LANG=it_IT.ISO-8859-1"}, "\xE8 gi\xE0"},
      // LC_CTYPE before LANG.
      {{"LC_ALL", "LC_CTYPE=it_IT.ISO-8859-15", "LANG=C.UTF-8"}, "\xE8 gi\xE0"},
      {{"LC_ALL", "LC_CTYPE", "LANG=it_IT.IBM437"}, "\x8A gi\x85"},
  };
  palvio::testing::TempDir firstDir;
  firstDir.write("Rating.TXT", twoPlayerRatingReport());
  ASSERT_EQ(runPalvioOnPipe(firstDir.path(), {"CalcRat"}, " 01021999", kNoLocale).exitStatus, 0);
  for (const LocaleCase& c : cases) {
    const std::string shown = c.environment.back();
    palvio::testing::TempDir dir;
    dir.write("Rating.TXT", twoPlayerRatingReport());
    ASSERT_EQ(runPalvioOnPipe(dir.path(), {"CalcRat"}, " 01021999", c.environment).exitStatus, 0)
        << shown;
    EXPECT_EQ(dir.read("Palvio.DBA"), firstDir.read("Palvio.DBA")) << shown;
    const ProcessResult again =
        runPalvioOnPipe(dir.path(), {"CalcRat"}, " 01021999", c.environment);
    EXPECT_EQ(again.exitStatus, 0) << shown;
    EXPECT_TRUE(again.output.ends_with(
        "\r\n\r\n Questo torneo " + c.egia +
        " stato calcolato precedentemente!!!\r\n"
        " Per calcolarlo di nuovo rimettere prima Palvio.DBK al posto di Palvio.DBA.\r\n\r\n"))
        << shown << "\n"
        << again.output;
  }
}

class PlainConsoleOnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  // A rating run in tmux, in a directory of its own (the tmux server is named after it).
  static std::unique_ptr<TmuxSession> startCalcRat(const palvio::testing::TempDir& dir) {
    dir.write("Rating.TXT", twoPlayerRatingReport());
    TmuxOptions options;
    options.command = {"sh", "-c", "\"$0\" CalcRat; echo \"exited $?\"; exec sleep 600",
                       PALVIO_BINARY};
    options.directory = dir.path();
    options.environment = {"ASAN_OPTIONS=detect_leaks=0", "LANG=C.UTF-8"};
    auto session = std::make_unique<TmuxSession>(options);
    EXPECT_TRUE(session->started()) << session->error();
    return session;
  }
};

TEST_F(PlainConsoleOnATerminal, CtrlCAndEscLeaveTheRunBackspaceTakesBackADigit) {
  struct LeaveCase {
    const char* name;
    bool atTheKeyWait;
    std::vector<std::string> keys;  // tmux key names
  };
  const std::vector<LeaveCase> cases = {
      {"Ctrl+C at the date", false, {"C-c"}},
      {"ESC at the date", false, {"Escape"}},
      {"Ctrl+C at the key wait", true, {"C-c"}},
      {"ESC at the key wait", true, {"Escape"}},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    palvio::testing::TempDir dir;
    auto session = startCalcRat(dir);
    ASSERT_TRUE(session->waitFor("Batti un tasto")) << session->screenText();
    if (!c.atTheKeyWait) {
      session->sendText("x");
      ASSERT_TRUE(session->waitFor("(GG/MM/AAAA) : ../../....")) << session->screenText();
      session->sendText("0102");
      ASSERT_TRUE(session->waitFor("01/02/....")) << session->screenText();
      session->sendKeys({"BSpace"});
      ASSERT_TRUE(session->waitFor("01/0./....")) << session->screenText();
    }
    session->sendKeys(c.keys);
    ASSERT_TRUE(session->waitFor("exited ")) << session->screenText();
    EXPECT_TRUE(session->waitFor("Data del Torneo non inserita!!!")) << session->screenText();
    EXPECT_TRUE(session->waitFor("exited 1")) << session->screenText();
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"Palvio.LCK", "Rating.TXT"}));
  }
}

TEST_F(PlainConsoleOnATerminal, AnArrowIsNotEscAndATakenBackDigitIsTypedAgain) {
  palvio::testing::TempDir dir;
  auto session = startCalcRat(dir);
  ASSERT_TRUE(session->waitFor("Batti un tasto")) << session->screenText();
  session->sendKeys({"Up"});  // an extended key answers the key wait too
  ASSERT_TRUE(session->waitFor("(GG/MM/AAAA) : ../../....")) << session->screenText();
  session->sendText("0103");
  ASSERT_TRUE(session->waitFor("01/03/....")) << session->screenText();
  session->sendKeys({"Left"});
  session->sendKeys({"BSpace"});
  ASSERT_TRUE(session->waitFor("01/0./....")) << session->screenText();
  session->sendText("21999");
  ASSERT_TRUE(session->waitFor("exited ")) << session->screenText();
  EXPECT_TRUE(session->waitFor("Calcolo Rating Completato!")) << session->screenText();
  EXPECT_TRUE(session->waitFor("exited 0")) << session->screenText();
  EXPECT_EQ(dateInDatabase(dir), "01/02/1999");
  // The counters drawn in place, and the shell's line after the run on a row of its own.
  const std::vector<std::string> rows = session->captureText();
  std::size_t stageRows = 0;
  for (const std::string& row : rows)
    if (row.starts_with(" Raccolta Informazioni dal file Rating.TXT...  Giocatori caricati : 2"))
      ++stageRows;
  EXPECT_EQ(stageRows, 1u) << session->screenText();
  EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                         [](const std::string& row) { return row.starts_with("exited 0"); }),
            rows.end())
      << session->screenText();
}

}  // namespace
}  // namespace palvio::e2e
