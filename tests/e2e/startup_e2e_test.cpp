// The real binary from its start: the usage text through a pipe, and in tmux the banner, the
// key wait, the title screen with the menu, and leaving with ESC and "S".
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/palvio_in_tmux.h"
#include "e2e/tmux_session.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"

namespace palvio::e2e {
namespace {

constexpr const char* kPalvio = PALVIO_BINARY;

const std::string kBanner =
    "\r\n\r\nPalvio : Programma Ufficiale P.L.C.R. per Gestione Tornei\r\n\r\n"
    "         Versione 2.58    -    25-04-1997\r\n\r\n";

TEST(StartupEndToEnd, HelpSwitchesPrintTheUsageAndEnd) {
  const std::string usage =
      "Usare : Palvio [parametro] [parametro]\r\n\r\n"
      "Parameri possibili :\r\n"
      "                     nulla : Normale torneo con sistema Italo-Svizzero\r\n"
      "                     I     : Torneo con accoppiamenti all'italiana\r\n"
      "                     S     : Torneo a squadre con sistema Italo-Svizzero\r\n"
      "                     S I   : Torneo a squadre con accoppiamenti all'italiana\r\n"
      "                   CalcRat : Calcola le variazioni Rating dopo il Torneo\r\n"
      "                    IntRat : Crea il file per il Rating Internazionale\r\n"
      "                       Web : Crea le pagine web del torneo in web/\r\n\r\n";
  for (const char* help : {"/?", "-?", "h", "--help", "-h"}) {
    palvio::testing::TempDir dir;
    ProcessOptions options;
    options.directory = dir.path();
    const ProcessResult result = runProcess({kPalvio, help}, options);
    ASSERT_TRUE(result.started) << help;
    EXPECT_EQ(result.exitStatus, 0) << help;
    EXPECT_EQ(result.output, kBanner + usage) << help;
    EXPECT_EQ(result.errorOutput, "") << help;
  }
}

const std::string kHint =
    "Usare : Palvio /?  per visualizzare i parametri opzionali"
    "\r\n\r\n\r\nBatti un tasto per entrare nel programma...";

// Off a terminal the key wait goes on at the end of input; then each run takes its course.
TEST(StartupEndToEnd, EveryOtherRunWaitsForAKeyThenGoesItsWay) {
  struct RunCase {
    std::vector<std::string> arguments;
    std::string after;  // what follows the hint on standard output
    int status;
  };
  const std::vector<RunCase> table = {
      // No terminal for the interactive run: the key-wait line ended, one line on standard
      // error.
      {{}, "\r\n", 1},
      {{"S", "I"}, "\r\n", 1},
      // Without Risult.TXT the export fails.
      {{"intrat"}, "\r\n\r\n\r\n Creazione Tabella per Rating Internazionale...", 1},
      // Input ends before the date is typed.
      {{"CalcRat"}, "\r\n\r\n\r\n Inserire la Data del Torneo (GG/MM/AAAA) : ../../....", 1},
  };
  for (const RunCase& c : table) {
    const std::string shown = c.arguments.empty() ? "no argument" : c.arguments.front();
    palvio::testing::TempDir dir;
    ProcessOptions options;
    options.directory = dir.path();
    std::vector<std::string> argv = {kPalvio};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = runProcess(argv, options);
    ASSERT_TRUE(result.started) << shown;
    EXPECT_EQ(result.exitStatus, c.status) << shown;
    const std::string opening = kBanner + kHint + c.after;
    EXPECT_EQ(result.output.substr(0, opening.size()), opening) << shown;
    if (c.after == "\r\n") {
      EXPECT_EQ(result.output, opening) << shown;
      ASSERT_FALSE(result.errorOutput.empty()) << shown;
      EXPECT_EQ(result.errorOutput.find('\n'), result.errorOutput.size() - 1) << shown;
    }
  }
}

std::string trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

class InteractiveEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  std::unique_ptr<TmuxSession> start() { return startPalvio(dir_.path()); }

  // Leaves with ESC and "S" and checks the terminal is given back clean.
  static void leave(TmuxSession& session) {
    session.sendKeys({"Escape"});
    ASSERT_TRUE(session.waitFor("Uscire ? (S/N)")) << session.screenText();
    session.sendText("S");
    ASSERT_TRUE(session.waitFor("exited ")) << session.screenText();
    EXPECT_TRUE(session.waitFor("exited 0")) << session.screenText();
    EXPECT_EQ(session.query("#{alternate_on} #{cursor_flag}"), "0 1");
    const std::string screen = session.screenText();
    for (const char* leftover : {"Menu Principale", "░", "TURNO"})
      EXPECT_EQ(screen.find(leftover), std::string::npos) << leftover << " left on\n" << screen;
    // What the shell prints next starts on a line of its own, under the key-wait line.
    const std::vector<std::string> rows = session.captureText();
    const auto keyWait = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
      return trimmed(row) == "Batti un tasto per entrare nel programma...";
    });
    ASSERT_NE(keyWait, rows.end()) << screen;
    ASSERT_NE(keyWait + 1, rows.end()) << screen;
    EXPECT_EQ(trimmed(*(keyWait + 1)), "exited 0") << screen;
  }

  palvio::testing::TempDir dir_;
};

TEST_F(InteractiveEndToEnd, NewTournamentShowsBannerHintTitleAndMenu) {
  auto session = start();
  ASSERT_TRUE(session->waitFor("Batti un tasto per entrare nel programma..."))
      << session->screenText();
  const std::vector<std::string> rows = session->captureText();
  const std::vector<std::string> opening = {
      "",
      "",
      "Palvio : Programma Ufficiale P.L.C.R. per Gestione Tornei",
      "",
      "         Versione 2.58    -    25-04-1997",
      "",
      "Usare : Palvio /?  per visualizzare i parametri opzionali",
      "",
      "",
      "Batti un tasto per entrare nel programma...",
  };
  ASSERT_GE(rows.size(), opening.size());
  for (std::size_t row = 0; row < opening.size(); ++row)
    EXPECT_EQ(trimmed(rows[row]), opening[row]) << "row " << row + 1;
  EXPECT_EQ(session->screenText().find("Menu Principale"), std::string::npos)
      << "the screen waits for the key";

  session->sendText("x");
  ASSERT_TRUE(session->waitFor("TURNO : 0 ")) << session->screenText();
  const CapturedScreen cells = session->captureCells();
  ASSERT_EQ(cells.size(), 25u);
  auto at = [&](int column, int row) { return cellAt(cells, column, row); };
  EXPECT_EQ(at(1, 2).glyph, "░");
  EXPECT_EQ(at(36, 7).foreground, 15);
  EXPECT_EQ(at(36, 7).background, 4);

  struct Item {
    int column;
    int row;
    int foreground;  // 15 white: available; 7 light grey: dimmed
    int background;  // 2 green: selected; 4 blue
  };
  const std::vector<Item> items = {{31, 10, 15, 2}, {35, 12, 7, 4}, {31, 14, 7, 4}, {32, 16, 15, 4},
                                   {33, 18, 7, 4},  {33, 20, 7, 4}, {33, 22, 7, 4}};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CapturedCell cell = at(items[i].column, items[i].row);
    EXPECT_EQ(cell.foreground, items[i].foreground) << "item " << i;
    EXPECT_EQ(cell.background, items[i].background) << "item " << i;
  }
  auto textAt = [&](int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += at(column + i, row).glyph;
    return text;
  };
  EXPECT_EQ(textAt(31, 10, 21), "Inserimento Giocatori");
  EXPECT_EQ(textAt(32, 16, 18), "Visione classifica");
  EXPECT_EQ(textAt(6, 1, 47), "Programma Ufficiale  P.L.C.R.   Gestione Tornei");

  leave(*session);
}

TEST_F(InteractiveEndToEnd, PreparedTournamentOpensAtItsLastRound) {
  for (const auto& [name, bytes] : palvio::testing::threeRoundTournament()) dir_.write(name, bytes);
  auto session = start();
  ASSERT_TRUE(session->waitFor("Batti un tasto")) << session->screenText();
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor("TURNO : 3 ")) << session->screenText();
  leave(*session);
}

// Under nohup no SIGHUP ends the program when its terminal goes away: the read that finds it
// gone ends the run with status 1, the terminal given back.
TEST_F(InteractiveEndToEnd, VanishedTerminalEndsTheRunWithStatusOne) {
  TmuxOptions options;
  options.command = {"sh", "-c",
                     "trap '' HUP; sh -c 'echo $$ > pid.txt; exec \"$0\"' \"$0\"; "
                     "echo $? > status.txt",
                     kPalvio};
  options.directory = dir_.path();
  options.environment = {"ASAN_OPTIONS=detect_leaks=0", "PALVIO_PRINTER=none"};
  auto session = std::make_unique<TmuxSession>(options);
  ASSERT_TRUE(session->started()) << session->error();
  ASSERT_TRUE(session->waitFor("Batti un tasto")) << session->screenText();
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor("Menu Principale")) << session->screenText();
  const int pid = std::stoi(dir_.read("pid.txt"));
  session.reset();  // the server goes, and the terminal with it
  const bool ended = waitUntil([&] { return dir_.read("status.txt") == "1\n"; });
  kill(pid, SIGKILL);  // in case it did not
  EXPECT_TRUE(ended) << "status: " << dir_.read("status.txt");
}

}  // namespace
}  // namespace palvio::e2e
