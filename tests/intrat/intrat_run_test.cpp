/*
 * Runs the whole export in a temporary directory and checks its exit status, its console text and
 * the files it leaves. The fixture builds a tournament, writes its rounds and the results report,
 * and stores a registry with two of the four players. run() then reads the report and the
 * registry, and writes IntRat.TXT and, when new numbers are given, Palvio2.DBA. Status 1 stands
 * for a file missing, unreadable or not saved. For the failure tests an injector breaks one chosen
 * call on one file.
 */
#include "intrat/intrat_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>

#include "fixtures/temp_dir.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "reports/results_report.h"
#include "reports/tournament_fixture.h"

namespace palvio::intrat {
namespace {

using testing::game;
using testing::typedName;

const std::string kCreating = "\r\n\r\n\r\n Creazione Tabella per Rating Internazionale...";
const std::string kCreated = "\r\n\r\n\r\n File IntRat.TXT Creato!\r\n\r\n";

std::string cell(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

class IntRatRunTest : public ::testing::Test {
 protected:
  // Four players over two rounds; Rossi and Bianchi are in the registry already, and its last
  // line has no line end.
  void SetUp() override {
    state = testing::makeTournament("Coppa d'Autunno",
                                    {typedName("Rossi Mario"), typedName("Bianchi Luca"),
                                     typedName("Verdi Anna"), typedName("Neri Paolo")});
    // The report covers the rounds up to currentRound, so this has to be set before the report is
    // written; a later test sets it to 0 and gets a table with no games.
    state->currentRound = 2;
    testing::writeRound(dir, 1, *state, {game(0, 1, "40", "24"), game(2, 3, "32", "32")});
    testing::writeRound(dir, 2, *state, {game(3, 0, "20", "44"), game(1, 2, "..", "..")});
    ASSERT_TRUE(reports::writeResultsReport(*state, files));
    dir.write("Palvio2.DBA", "  17 " + cell("ROSSI MARIO", 22) + "\n  41 Bianchi Luca");
  }

  int run() { return runInternationalExport(console, files); }

  // Declared before files, which is constructed from its path; as members are destroyed in reverse
  // order, the directory also outlives files.
  testing::TempDir dir;
  platform::DataDir files{dir.path()};
  platform::StringConsole console;
  std::unique_ptr<core::TournamentState> state;
};

TEST_F(IntRatRunTest, WritesTheTableAndTheRegistryByteForByte) {
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(console.output(),
            kCreating + "\r Creazione Tabella per Rating Internazionale... Turno 2" + kCreated);
  EXPECT_EQ(dir.read("IntRat.TXT"), cell("Coppa d'Autunno", 69) + "\n\n" +
                                        "   17 >   41\n"
                                        "   42 =   43\n"
                                        "\n"
                                        "   43 <   17\n"
                                        "   41 =   42\n"
                                        "\n\n New Players :\n\n"
                                        " 42 " +
                                        cell("Verdi Anna", 22) + "\n" + " 43 " +
                                        cell("Neri Paolo", 22) + "\n");
  EXPECT_EQ(dir.read("Palvio2.DBA"), "  17 " + cell("ROSSI MARIO", 22) + "\n  41 Bianchi Luca\n" +
                                         "  42 " + cell("Verdi Anna", 22) + "\n" + "  43 " +
                                         cell("Neri Paolo", 22) + "\n");
}

TEST_F(IntRatRunTest, SecondExportAssignsNothingNew) {
  ASSERT_EQ(run(), 0);
  const std::string registry = dir.read("Palvio2.DBA");
  const std::string table = dir.read("IntRat.TXT");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
  // Cutting at the two line feeds before the heading leaves the line end of the last game, so what
  // remains is the first table without its list of new players.
  EXPECT_EQ(dir.read("IntRat.TXT"), table.substr(0, table.find("\n\n New Players")));
}

TEST_F(IntRatRunTest, MissingResultsReport) {
  files.removeFile("Risult.TXT");
  const std::string registry = dir.read("Palvio2.DBA");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(console.output(), kCreating + "\r\n\r\n\r\n File Risult.TXT Non Trovato!!!\r\n\r\n");
  EXPECT_FALSE(dir.exists("IntRat.TXT"));
  EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
}

TEST_F(IntRatRunTest, MissingRegistryIsCreatedWhenANumberIsNeeded) {
  files.removeFile("Palvio2.DBA");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(dir.read("Palvio2.DBA"),
            "   1 " + cell("Rossi Mario", 22) + "\n   2 " + cell("Bianchi Luca", 22) + "\n   3 " +
                cell("Verdi Anna", 22) + "\n   4 " + cell("Neri Paolo", 22) + "\n");

  files.removeFile("Palvio2.DBA");
  // No round means no names to look up: the run succeeds, writes a table with just the title and
  // leaves the registry file absent.
  state->currentRound = 0;
  ASSERT_TRUE(reports::writeResultsReport(*state, files));
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(dir.read("IntRat.TXT"), cell("Coppa d'Autunno", 69) + "\n\n");
  EXPECT_FALSE(dir.exists("Palvio2.DBA"));
}

TEST_F(IntRatRunTest, TeamEventListsPlayersNeverTeams) {
  std::vector<core::EntrantName> roster;
  for (int t = 0; t < 2; ++t) {
    roster.push_back(typedName("Squadra " + std::to_string(t)));
    for (int b = 1; b <= 3; ++b)
      roster.push_back(typedName("Giocatore " + std::to_string(t) + std::to_string(b)));
  }
  auto team = testing::makeTournament("Squadre", roster, /*team=*/true);
  team->currentRound = 1;
  // Each team is followed in the roster by its three players. Colours change on the second board:
  // Giocatore 12 is black against Giocatore 02 and is numbered first, so the second line reads 3 >
  // 4. The team names take no number.
  testing::writeRound(dir, 1, *team, testing::teamRound({{0, 1}}, "40", "24"));
  ASSERT_TRUE(reports::writeResultsReport(*team, files));
  files.removeFile("Palvio2.DBA");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(dir.read("IntRat.TXT"),
            cell("Squadre", 69) + "\n\n    1 >    2\n    3 >    4\n    5 >    6\n" +
                "\n\n New Players :\n\n" + " 1 " + cell("Giocatore 01", 22) + "\n" + " 2 " +
                cell("Giocatore 11", 22) + "\n" + " 3 " + cell("Giocatore 12", 22) + "\n" + " 4 " +
                cell("Giocatore 02", 22) + "\n" + " 5 " + cell("Giocatore 03", 22) + "\n" + " 6 " +
                cell("Giocatore 13", 22) + "\n");
}

// Fails, or crashes at, the n-th file-system call made for one file.
class FaultOnFile : public platform::FaultInjector {
 public:
  FaultOnFile(std::string_view file, int nth, bool crash) : file_(file), nth_(nth), crash_(crash) {}
  int beforeCall(platform::FileCall, std::string_view path) override {
    // The order of the two conditions matters: calls on other files stop at the first and are not
    // counted. The count starts at 1, and calls after the n-th pass again, so one injector causes
    // one fault at most.
    if (path != file_ || ++calls_ != nth_) return 0;
    if (crash_) throw std::runtime_error("crash");
    return EIO;
  }
  int calls() const { return calls_; }

 private:
  std::string file_;
  int nth_;
  bool crash_;
  int calls_ = 0;
};

// The first call on the registry is the one that reads it. A failure there must not be taken for a
// missing file, which would start a new registry at 1 and lose the numbers already given.
TEST_F(IntRatRunTest, UnreadableRegistryStopsTheRun) {
  const std::string registry = dir.read("Palvio2.DBA");
  FaultOnFile unreadable("Palvio2.DBA", 1, false);
  files.setFaultInjector(&unreadable);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(console.output(), kCreating + "\r\n\r\n\r\n File Palvio2.DBA Non Leggibile!!!\r\n\r\n");
  files.setFaultInjector(nullptr);
  EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
  EXPECT_FALSE(dir.exists("IntRat.TXT"));
}

// Whatever call fails or crashes while the registry is stored, it holds either the old lines or
// the old lines and every new one; and no table stays beside a registry that failed to save.
TEST_F(IntRatRunTest, RegistryGrowsOnlyByWholeLines) {
  const std::string before = dir.read("Palvio2.DBA");
  ASSERT_EQ(run(), 0);
  const std::string after = dir.read("Palvio2.DBA");
  for (bool crash : {false, true}) {
    // Call 1 is the read, covered by the test above. The loop finds its own end: if a run makes 5
    // calls on the file, the fault at nth = 6 does not happen, calls() returns 5 and the loop
    // stops.
    for (int nth = 2;; ++nth) {
      SCOPED_TRACE(::testing::Message() << (crash ? "crash" : "failure") << " at call " << nth);
      dir.write("Palvio2.DBA", before);
      files.removeFile("IntRat.TXT");
      FaultOnFile fault("Palvio2.DBA", nth, crash);
      files.setFaultInjector(&fault);
      // Stays -1 when the crash throws out of run(), so the check for status 0 below applies to
      // runs that returned.
      int status = -1;
      try {
        status = run();
      } catch (const std::runtime_error&) {
      }
      files.setFaultInjector(nullptr);
      if (fault.calls() < nth) break;  // every call has been tried
      const std::string registry = dir.read("Palvio2.DBA");
      EXPECT_TRUE(registry == before || registry == after);
      // A crash may leave the table of the numbers about to be given: a run started again gives
      // the same ones (the reliability tests run it again).
      if (registry == before && !crash) {
        EXPECT_FALSE(dir.exists("IntRat.TXT"));
      }
      if (status == 0) {
        EXPECT_EQ(registry, after);
      }
      files.removeStaleTemporaries();
    }
  }
}

TEST_F(IntRatRunTest, TableNotSavedIsReported) {
  FaultOnFile fault("IntRat.TXT", 1, false);
  files.setFaultInjector(&fault);
  EXPECT_EQ(run(), 1);
  files.setFaultInjector(nullptr);
  EXPECT_TRUE(console.output().ends_with(
      "\r\n\r\n\r\n Errore di Scrittura del File IntRat.TXT!!!\r\n\r\n"));
  EXPECT_FALSE(dir.exists("IntRat.TXT"));
}

}  // namespace
}  // namespace palvio::intrat
