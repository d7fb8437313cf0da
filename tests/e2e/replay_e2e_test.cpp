// Two whole tournaments replayed on the real binary, from registration to the rating run and
// the international export, and every file they leave compared byte for byte with the files
// kept under tests/e2e/replay/. Those files were recorded once from the program and stand for
// its behaviour: a change inside the program must leave every one of them as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/batch_runs.h"
#include "e2e/results_journey.h"

namespace palvio::e2e {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of `folder` by name.
std::map<std::string, std::string> filesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = contentsOf(entry.path());
  return files;
}

// Where two byte strings part, for a failure message that a binary file cannot give.
std::string firstDifference(const std::string& actual, const std::string& recorded) {
  std::size_t at = 0;
  while (at < actual.size() && at < recorded.size() && actual[at] == recorded[at]) ++at;
  return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(recorded.size()) +
         ", first difference at byte " + std::to_string(at);
}

class ReplayEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  fs::path recorded(const std::string& name) const { return fs::path(PALVIO_REPLAY_FILES) / name; }

  // The start files of `tournament` laid into the tournament directory.
  void layStartFiles(const std::string& tournament) const {
    for (const auto& [name, bytes] : filesIn(recorded(tournament) / "start"))
      dir_.write(name, bytes);
  }

  // The tournament directory holds exactly the recorded files, byte for byte; the lock file
  // of a running copy is no tournament data. The files of capabilities added since the
  // recording (the database's histories, the record of the numbers each tournament was given)
  // have tests of their own: here they need only be there.
  void expectRecordedFiles(const std::string& tournament,
                           const std::set<std::string>& addedSince) const {
    auto actual = filesIn(dir_.path());
    actual.erase("Palvio.LCK");
    for (const std::string& name : addedSince) EXPECT_EQ(actual.erase(name), 1u) << name;
    const auto expected = filesIn(recorded(tournament) / "files");
    for (const auto& [name, bytes] : expected) {
      const auto found = actual.find(name);
      if (found == actual.end())
        ADD_FAILURE() << name << " is missing";
      else
        EXPECT_TRUE(found->second == bytes)
            << name << ": " << firstDifference(found->second, bytes);
    }
    for (const auto& entry : actual)
      EXPECT_EQ(expected.count(entry.first), 1u) << entry.first << " was not left before";
  }

  // `argument` run on a pipe with `input`: it ends with status 0 and prints what it printed
  // when recorded, with `addedLine` (a line the program prints since) before its last line end.
  void expectBatchRun(const std::string& argument, const std::string& input,
                      const fs::path& printed, const std::string& addedLine = "") const {
    const ProcessResult result = runPalvioOnPipe(dir_.path(), {argument}, input);
    ASSERT_TRUE(result.started && !result.timedOut) << argument;
    EXPECT_EQ(result.exitStatus, 0) << argument;
    std::string expected = contentsOf(printed);
    if (!addedLine.empty()) expected.insert(expected.size() - 2, addedLine);
    EXPECT_EQ(result.output, expected) << argument;
  }

  palvio::testing::TempDir dir_;
  palvio::testing::TempDir printerDir_;
};

// Types `text` into the entry row being edited, then the look-up keys, and waits for the row
// to read `shown` before confirming it.
void enterRow(Journey& director, const std::string& text, const std::vector<std::string>& keys,
              const std::string& shown) {
  director.session().sendText(text);
  if (!keys.empty()) director.session().sendKeys(keys);
  ASSERT_TRUE(director.session().waitFor(shown)) << director.screen();
  director.session().sendKeys({"Enter"});
}

// "Accoppiamenti" from an earlier round: the later rounds are dropped first, after a yes.
void pairAgain(Journey& director, int round) {
  director.choose(Journey::kPairing);
  ASSERT_TRUE(director.session().waitFor("i turni successivi ? (S/N)")) << director.screen();
  director.session().sendText("S");
  ASSERT_TRUE(director.session().waitFor("Versus")) << director.screen();
  director.session().sendKeys({"Escape"});
  ASSERT_TRUE(waitUntil([&] { return !director.shows("Versus"); })) << director.screen();
  director.expectMenuAt(round);
}

// Seven players, four taken from the name database (one of them of the class whose games are
// not rated) and three new ones with accented letters, and the bye, over four Swiss rounds:
// a drawn game, a withdrawal after round 2, round 3 stepped through, paired again and scored
// again, the last round stepped back from and the program left keeping every round. Then the
// rating run, the same run again (refused), and the international export.
TEST_F(ReplayEndToEnd, SwissTournamentFromRegistrationToTheExport) {
  layStartFiles("swiss");
  {
    Journey director(dir_.path(), {}, "file:" + printerDir_.file("stampa.txt"));
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    director.choose(Journey::kEntry);
    ASSERT_TRUE(director.session().waitFor(" Nome Torneo ")) << director.screen();
    director.session().sendText("Coppa Città di Forlì");
    director.session().sendKeys({"Enter"});
    ASSERT_TRUE(director.session().waitFor(" Database Giocatori ")) << director.screen();
    // Rossi Mario and Rossi Marta both begin with "ro": the second is taken; the selection is
    // kept to the next row and wraps round past the last match.
    ASSERT_NO_FATAL_FAILURE(enterRow(director, "ro", {"NPage", "IC"}, "  1: Rossi Marta     "));
    ASSERT_NO_FATAL_FAILURE(enterRow(director, "bI", {"Home"}, "  2: Bianchi Luca    "));
    ASSERT_NO_FATAL_FAILURE(enterRow(director, "nic", {"IC"}, "  3: Nicolò Ferri    "));
    ASSERT_NO_FATAL_FAILURE(
        enterRow(director, "RO", {"NPage", "NPage", "IC"}, "  4: Rossi Mario     "));
    ASSERT_NO_FATAL_FAILURE(enterRow(director, "Mattè Sofia", {}, "  5: Mattè Sofia"));
    ASSERT_NO_FATAL_FAILURE(enterRow(director, "Müller Zoë", {}, "  6: Müller Zoë"));
    ASSERT_NO_FATAL_FAILURE(enterRow(director, "Muñoz Elena", {}, "  7: Muñoz Elena"));
    ASSERT_TRUE(director.session().waitFor("  8: ")) << director.screen();
    director.session().sendKeys({"Escape"});
    ASSERT_TRUE(waitUntil([&] { return !director.shows("Nome Torneo"); })) << director.screen();

    // The game against the bye is typed in round 1 (and once in round 3) and left to the
    // program's own filling in the other rounds, where only the first three games are typed.
    ASSERT_NO_FATAL_FAILURE(director.pair(1));
    ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "4024323224404024", "S"));
    ASSERT_NO_FATAL_FAILURE(director.pair(2));
    ASSERT_NO_FATAL_FAILURE(director.enterResults(2, "333140242935", "N"));

    // Nicolò Ferri, the third entrant, leaves from round 3 on and meets the bye from then on.
    director.choose(Journey::kWithdrawal);
    ASSERT_TRUE(director.session().waitFor(" Selezione Ritirato ")) << director.screen();
    for (const std::size_t row : {6u, 7u}) {
      director.session().sendKeys({"Down"});
      ASSERT_TRUE(waitUntil([&] {
        return director.session().captureCells()[row][11].background == 2;
      })) << director.screen();
    }
    director.session().sendKeys({"Enter"});
    ASSERT_TRUE(director.session().waitFor("esatto ? (S/N)")) << director.screen();
    director.session().sendText("S");
    ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(2));

    ASSERT_NO_FATAL_FAILURE(director.pair(3));
    ASSERT_NO_FATAL_FAILURE(director.enterResults(3, "3628244032320000", "N"));
    ASSERT_NO_FATAL_FAILURE(director.stepBack(2));
    ASSERT_NO_FATAL_FAILURE(director.stepForward(3));
    ASSERT_NO_FATAL_FAILURE(director.stepBack(2));
    ASSERT_NO_FATAL_FAILURE(pairAgain(director, 3));
    ASSERT_NO_FATAL_FAILURE(director.enterResults(3, "402424403331", "N"));
    ASSERT_NO_FATAL_FAILURE(director.pair(4));
    ASSERT_NO_FATAL_FAILURE(director.enterResults(4, "244040243232", "S"));
    ASSERT_NO_FATAL_FAILURE(director.stepBack(3));
    ASSERT_NO_FATAL_FAILURE(director.leave("N"));
  }
  EXPECT_EQ(contentsOf(printerDir_.file("stampa.txt")),
            contentsOf(recorded("swiss") / "printer-output.txt"));

  const std::string date = " 01021999";  // a key for the banner, then the tournament date
  ASSERT_NO_FATAL_FAILURE(
      expectBatchRun("CalcRat", date, recorded("swiss") / "calcrat-output.txt"));
  ASSERT_NO_FATAL_FAILURE(
      expectBatchRun("calcrat", date, recorded("swiss") / "calcrat-again-output.txt",
                     " Per calcolarlo di nuovo rimettere prima Palvio.DBK al posto di Palvio.DBA."
                     "\r\n"));
  ASSERT_NO_FATAL_FAILURE(expectBatchRun("IntRat", " ", recorded("swiss") / "intrat-output.txt"));
  expectRecordedFiles("swiss", {"Palvio.DBH", "Palvio.DHK", "Palvio2.DBT"});
}

// Three teams and the bye team in a round robin: three rounds of two matches of three boards,
// then the rating run with no database yet and the export into an empty registry.
TEST_F(ReplayEndToEnd, TeamRoundRobinFromRegistrationToTheExport) {
  layStartFiles("teams");
  {
    std::vector<std::string> names;
    for (const char* team : {"Alfa", "Beta", "Gamma"})
      for (const char* board : {"", " Uno", " Due", " Tre"})
        names.push_back(std::string(*board == '\0' ? "Squadra " : "") + team + board);
    Journey director(dir_.path(), {"S", "I"});
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Trofeo a Squadre", names));
    // The first match of each round is against the bye team, which never wins a board.
    const std::vector<std::string> rounds = {"402424403232244040243331", "244040240000323232324024",
                                             "640000644024224236283133"};
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE(round);
      ASSERT_NO_FATAL_FAILURE(director.pair(round));
      ASSERT_NO_FATAL_FAILURE(
          director.enterResults(round, rounds[static_cast<std::size_t>(round - 1)]));
    }
    ASSERT_NO_FATAL_FAILURE(director.leave());
  }
  ASSERT_NO_FATAL_FAILURE(
      expectBatchRun("CalcRat", " 15061999", recorded("teams") / "calcrat-output.txt"));
  ASSERT_NO_FATAL_FAILURE(expectBatchRun("IntRat", " ", recorded("teams") / "intrat-output.txt"));
  expectRecordedFiles("teams", {"Palvio.DBH", "Palvio2.DBT"});
}

}  // namespace
}  // namespace palvio::e2e
