/*
 * Runs the program's opening texts and its interactive session without a real terminal, and
 * compares what reaches the console, the screen and the tournament directory. The text tests feed
 * a string console and read back its output. The session tests queue key steps on a rig, call
 * run() once, then look at the kept screen views, the state and the files left on disk. Keys and
 * tournament files must be in place before run(), because the whole session plays out inside that
 * one call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/file_faults.h"
#include "fixtures/screen_pictures.h"
#include "fixtures/tournament_value.h"
#include "platform/out_of_memory.h"
#include "platform/plain_console.h"
#include "reports/rating_report.h"
#include "reports/results_report.h"
#include "session/interactive_run.h"
#include "session/load_tournament.h"
#include "session/plain_texts.h"
#include "session_rig.h"

namespace palvio::session {
namespace {

using testing::cellOf;
using testing::SessionRig;
using testing::textOf;

// These texts are compared byte for byte, so the padding spaces and the CR LF pairs are part of
// what is expected.
const std::string kBanner =
    "\r\n\r\nPalvio : Programma Ufficiale P.L.C.R. per Gestione Tornei\r\n\r\n"
    "         Versione 2.58    -    25-04-1997\r\n\r\n";
const std::string kUsage =
    "Usare : Palvio [parametro] [parametro]\r\n\r\n"
    "Parameri possibili :\r\n"
    "                     nulla : Normale torneo con sistema Italo-Svizzero\r\n"
    "                     I     : Torneo con accoppiamenti all'italiana\r\n"
    "                     S     : Torneo a squadre con sistema Italo-Svizzero\r\n"
    "                     S I   : Torneo a squadre con accoppiamenti all'italiana\r\n"
    "                   CalcRat : Calcola le variazioni Rating dopo il Torneo\r\n"
    "                    IntRat : Crea il file per il Rating Internazionale\r\n"
    "                       Web : Crea le pagine web del torneo in web/\r\n\r\n";
const std::string kHint =
    "Usare : Palvio /?  per visualizzare i parametri opzionali"
    "\r\n\r\n\r\nBatti un tasto per entrare nel programma...";

TEST(OpeningTexts, BannerThenTheUsageOrTheHintWithItsKeyWait) {
  platform::StringConsole usage("kz");
  printBanner(usage);
  printUsage(usage);
  EXPECT_EQ(usage.output(), kBanner + kUsage);
  // Reading 'k' here proves that neither print call consumed input: the first byte of "kz" is
  // still waiting.
  EXPECT_EQ(usage.readByte(), 'k');  // the usage text takes no key

  // The key wait takes exactly one key and hands it on.
  platform::StringConsole hint("kz");
  printBanner(hint);
  EXPECT_EQ(printHintAndWaitKey(hint), 'k');
  EXPECT_EQ(hint.output(), kBanner + kHint);
  EXPECT_EQ(hint.readByte(), 'z');
}

// With no input at all the wait returns an empty optional instead of blocking, and the hint is
// still printed in full.
TEST(OpeningTexts, KeyWaitGoesOnAtEndOfInput) {
  platform::StringConsole console;
  EXPECT_EQ(printHintAndWaitKey(console), std::nullopt);
  EXPECT_EQ(console.output(), kHint);
}

TEST(OpeningTexts, OutOfMemoryMessage) {
  platform::StringConsole console;
  // The needed figure comes from kInteractiveTableBytes, so a change to that constant also changes
  // the 80405 expected below; 4096 is passed straight in as the free amount.
  platform::printOutOfMemory(console, kInteractiveTableBytes, 4096);
  EXPECT_EQ(console.output(),
            " \r\n\r\n Memoria Insufficiente !!!\r\n Bisogno di 80405 bytes, invece si hanno solo "
            "4096 liberi");
}

void writeThreeRounds(const palvio::testing::TempDir& dir) {
  for (const auto& [name, bytes] : palvio::testing::threeRoundTournament()) dir.write(name, bytes);
}

// Gives the names directly inside the directory, not their contents. They are sorted because
// directory_iterator promises no order, and callers compare two listings with ==.
std::vector<std::string> filesIn(const palvio::testing::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The callback throws, so a session that ends through the disk-error prompt fails the test instead
// of passing as a normal return.
int run(SessionRig& rig, const CommandLine& line = {}) {
  return runInteractive(rig.session, line,
                        [] { throw std::logic_error("the disk-error prompt ended the program"); });
}

// Queues eight steps of one key each. The two Enters take a three-round tournament from round 3
// back to round 1, and Esc then S leaves the menu. Callers add the answers to whatever is asked
// next.
void stepBackTwiceThenLeave(SessionRig& rig) {
  for (const char* key : {"Down", "Down", "Down", "Down", "Enter", "Enter", "Esc", "S"})
    rig.terminal.step({key});
}

TEST(InteractiveRun, NewTournamentEndsOnACleanScreenWithNothingWritten) {
  struct ModeCase {
    CommandLine line;
    const char* entryText;
    // Start column of the entry text, which is centred on column 41: 21 characters from 31 end at
    // 51, and 19 from 32 end at 50.
    int entryColumn;
  };
  const std::vector<ModeCase> table = {
      {{RunKind::kInteractive, core::TeamMode::kIndividual, core::RoundRobinMode::kSwiss},
       "Inserimento Giocatori",
       31},
      {{RunKind::kInteractive, core::TeamMode::kTeams, core::RoundRobinMode::kSwiss},
       "Inserimento Squadre",
       32},
      {{RunKind::kInteractive, core::TeamMode::kTeams, core::RoundRobinMode::kTableColours},
       "Inserimento Squadre",
       32},
      {{RunKind::kInteractive, core::TeamMode::kIndividual, core::RoundRobinMode::kTableColours},
       "Inserimento Giocatori",
       31},
  };
  for (const ModeCase& c : table) {
    SessionRig rig;
    rig.terminal.step({"Esc"});
    rig.terminal.step({"S"});
    EXPECT_EQ(run(rig, c.line), 0);

    const std::string entry = c.entryText;
    const auto& menu = rig.terminal.views.at(0);
    EXPECT_EQ(textOf(menu, c.entryColumn, 10, entry.size()), entry);
    EXPECT_EQ(textOf(menu, 6, 1, 47), "Programma Ufficiale  P.L.C.R.   Gestione Tornei");
    EXPECT_EQ(rig.state->teamMode, c.line.teamMode);
    EXPECT_EQ(rig.state->roundRobinMode, c.line.roundRobinMode);

    // All 80 x 25 cells must be blanks with attribute 0x07. ASSERT stops at the first wrong cell,
    // which avoids up to 2000 failure messages.
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(rig.screen.cell(column, row), (platform::Cell{' ', 0x07}))
            << "column " << column << " row " << row;
    EXPECT_TRUE(rig.screen.cursorVisible());
    EXPECT_EQ(rig.screen.windowRight(), 80);
    EXPECT_EQ(rig.screen.windowBottom(), 25);
    EXPECT_TRUE(filesIn(rig.dir).empty());
  }
}

TEST(InteractiveRun, LeavingAtTheLastRoundAsksNothing) {
  SessionRig rig;
  writeThreeRounds(rig.dir);
  const std::vector<std::string> before = filesIn(rig.dir);
  rig.terminal.step({"Esc"});
  rig.terminal.step({"S"});
  EXPECT_EQ(run(rig), 0);
  // One view is kept per key wait, so two views mean that Esc and S were the only keys asked for.
  EXPECT_EQ(rig.terminal.views.size(), 2u) << "no question after the menu";
  EXPECT_EQ(filesIn(rig.dir), before);
}

TEST(InteractiveRun, LeavingFromAnEarlierRoundOffersToDropTheLaterOnes) {
  struct AnswerCase {
    std::vector<std::string> answer;  // the keys, one step each
    bool dropped;
  };
  // In the last row "x" and "Del" are no answer: the question keeps waiting until "n", and the
  // stepsLeft check confirms that all three keys were taken.
  const std::vector<AnswerCase> table = {
      {{"S"}, true}, {{"s"}, true}, {{"N"}, false}, {{"Esc"}, false}, {{"x", "Del", "n"}, false}};
  for (const AnswerCase& c : table) {
    SCOPED_TRACE(c.answer.front());
    SessionRig rig;
    writeThreeRounds(rig.dir);
    stepBackTwiceThenLeave(rig);
    for (const std::string& key : c.answer) rig.terminal.step({key});
    EXPECT_EQ(run(rig), 0);
    EXPECT_EQ(rig.terminal.stepsLeft(), 0u);

    // The eight leaving steps use views 0 to 7, so view 8 is the screen as it waits for the first
    // answer.
    const auto& asking = rig.terminal.views.at(8);
    EXPECT_EQ(palvio::testing::screenText(asking, 25, 10, 56, 15),
              palvio::testing::kDropLaterRounds.substr(1));
    EXPECT_EQ(cellOf(asking, 29, 12).attr, 0x1F) << "white on blue";

    EXPECT_TRUE(rig.dir.exists("Turno.001"));
    EXPECT_EQ(rig.dir.exists("Turno.002"), !c.dropped);
    EXPECT_EQ(rig.dir.exists("Turno.003"), !c.dropped);
    // The reports appear exactly when the rounds are dropped; the starting files include neither,
    // or the refusing cases would fail.
    EXPECT_EQ(rig.dir.exists("Rating.TXT"), c.dropped);
    EXPECT_EQ(rig.dir.exists("Risult.TXT"), c.dropped);
    if (!c.dropped) continue;
    // The reports are those of the tournament as it now stands, at round 1.
    core::TournamentState now{};
    // Loads into a fresh state rather than using rig.state, so the expected reports are built from
    // what is really left on disk.
    loadTournament(now, rig.files);
    ASSERT_EQ(now.currentRound, 1);
    EXPECT_EQ(rig.dir.read("Rating.TXT"),
              reports::buildRatingReport(palvio::testing::roundsRead(now, rig.files)));
    EXPECT_EQ(rig.dir.read("Risult.TXT"),
              reports::buildResultsReport(palvio::testing::roundsRead(now, rig.files)));
  }
}

// Creating either report may fail, and in both cases the later rounds must survive even though the
// director said yes. Round files may therefore be removed only once both reports are saved.
TEST(InteractiveRun, RoundsStayWhenAReportCannotBeSaved) {
  for (const char* report : {"Rating.TXT", "Risult.TXT"}) {
    SCOPED_TRACE(report);
    SessionRig rig;
    writeThreeRounds(rig.dir);
    // as a full or broken disk would
    palvio::testing::FailOnName fault(report, EIO, platform::FileCall::kCreate);
    // The rig is given a pointer, so the fault has to stay alive until run() has returned.
    rig.files.setFaultInjector(&fault);
    stepBackTwiceThenLeave(rig);
    rig.terminal.step({"S"});
    rig.terminal.step({"C"});  // Cancel, on the disk-error prompt
    EXPECT_EQ(run(rig), 0);
    EXPECT_EQ(rig.terminal.stepsLeft(), 0u);
    // The last view is the one that was waiting for "C", which makes it the disk-error prompt
    // itself.
    EXPECT_EQ(textOf(rig.terminal.views.back(), 29, 12, 11), "Disk error.");
    EXPECT_TRUE(rig.dir.exists("Turno.002"));
    EXPECT_TRUE(rig.dir.exists("Turno.003"));
  }
}

}  // namespace
}  // namespace palvio::session
