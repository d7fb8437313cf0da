// The rating run and the export on the real binary, off a terminal, on files generated for
// each case: a tournament rated once whatever came between, names that stay names, an export
// that can be run again after a kill, and registry numbers past 16 bits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "e2e/batch_runs.h"
#include "e2e/results_journey.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
#include "platform/files.h"
#include "reports/results_report.h"
#include "reports/tournament_fixture.h"

namespace palvio::e2e {
namespace {

const std::string kRule(43, '-');
const std::string kRefused =
    " Questo torneo \xC3\xA8 gi\xC3\xA0 stato calcolato precedentemente!!!\r\n"
    " Per calcolarlo di nuovo rimettere prima Palvio.DBK al posto di Palvio.DBA.\r\n\r\n";

std::string cell(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Rating.TXT titled `title`: Rossi Mario beat Bianchi Luca by `discs`.
std::string ratingReport(const std::string& title, int discs) {
  auto block = [&](const std::string& player, const std::string& opponent, int difference) {
    return kRule + "\r\n" + cell(player, 30) + "\r\n" + kRule + "\r\n   " + cell(opponent, 29) +
           " : " + (difference >= 0 ? "+" : "") + std::to_string(difference) + "\r\n" + kRule +
           "\r\n\r\n\r\n";
  };
  return title + "\r\n\r\nNumero Partecipanti : 2\r\n\r\n" +
         block("Rossi Mario", "Bianchi Luca", discs) + block("Bianchi Luca", "Rossi Mario", -discs);
}

// The games column of a player's database line.
int gamesOf(const std::string& database, const std::string& name) {
  const std::size_t at = database.find(cell(name, 22));
  return at == std::string::npos ? -1 : std::atoi(database.substr(at + 36, 4).c_str());
}

class RatingsEndToEnd : public ::testing::Test {
 protected:
  ProcessResult calcRat(const std::string& date) {
    return runPalvioOnPipe(dir_.path(), {"CalcRat"}, " " + date);
  }

  palvio::testing::TempDir dir_;
};

// The repro: the Open, then a team event, then the Open again on the same database. The third
// run is refused and nobody's games are counted twice.
TEST_F(RatingsEndToEnd, TheOpenThenATeamEventThenTheOpenAgainIsRefused) {
  dir_.write("Rating.TXT", ratingReport("Open di Roma", 30));
  ASSERT_EQ(calcRat("01021999").exitStatus, 0);
  dir_.write("Rating.TXT", ratingReport("Trofeo a Squadre", 4));
  ASSERT_EQ(calcRat("15021999").exitStatus, 0);
  const std::string database = dir_.read("Palvio.DBA");
  EXPECT_EQ(gamesOf(database, "Rossi Mario"), 2);

  dir_.write("Rating.TXT", ratingReport("Open di Roma", 30));
  const ProcessResult again = calcRat("01021999");
  EXPECT_EQ(again.exitStatus, 0);
  EXPECT_TRUE(again.output.ends_with(kRefused)) << again.output;
  EXPECT_EQ(dir_.read("Palvio.DBA"), database);

  // Another tournament with the same title, on another date, is rated, and says so.
  const ProcessResult nextYear = calcRat("01022000");
  EXPECT_EQ(nextYear.exitStatus, 0);
  EXPECT_NE(
      nextYear.output.find(
          " Un torneo con questo titolo \xC3\xA8 gi\xC3\xA0 stato calcolato con un'altra data."),
      std::string::npos)
      << nextYear.output;
  EXPECT_EQ(gamesOf(dir_.read("Palvio.DBA"), "Rossi Mario"), 3);

  // A correction of it is rated again once Palvio.DBK is put back.
  const std::string before = dir_.read("Palvio.DBK");
  dir_.write("Rating.TXT", ratingReport("Open di Roma", 20));
  EXPECT_TRUE(calcRat("01022000").output.ends_with(kRefused));
  dir_.write("Palvio.DBA", before);
  ASSERT_EQ(calcRat("01022000").exitStatus, 0);
  EXPECT_EQ(gamesOf(dir_.read("Palvio.DBA"), "Rossi Mario"), 3);
  EXPECT_EQ(dir_.read("Palvio.DBK"), before);
}

// The repro: a name typed longer than 22 characters, a round played, the rating run. The name
// is held to 22 characters, no stray letter is read as a category, and the opponent's game
// counts.
TEST_F(RatingsEndToEnd, ANameTypedTooLongStaysAName) {
  if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  {
    Journey director(dir_.path(), {});
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    ASSERT_NO_FATAL_FAILURE(director.registerEntrants(
        "Open di Prova", {"De Sanctis Gianfranco Sergio", "Rossi Mario"}));
    ASSERT_NO_FATAL_FAILURE(director.pair(1));
    ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "4024"));
    ASSERT_NO_FATAL_FAILURE(director.leave());
  }
  ASSERT_EQ(calcRat("01021999").exitStatus, 0);
  const std::string database = dir_.read("Palvio.DBA");
  EXPECT_NE(database.find("De Sanctis Gianfranco I       "), std::string::npos) << database;
  EXPECT_EQ(database.find("rgio"), std::string::npos) << database;
  // Rossi's game against him counts: one game, and not the starting rating of no game at all.
  EXPECT_EQ(gamesOf(database, "Rossi Mario"), 1) << database;
  EXPECT_EQ(gamesOf(database, "De Sanctis Gianfranco"), 1) << database;
}

class ExportEndToEnd : public ::testing::Test {
 protected:
  // Four players over one round, none of them in the registry.
  void SetUp() override {
    auto state = palvio::testing::makeTournament(
        "Coppa d'Autunno",
        {palvio::testing::typedName("Rossi Mario"), palvio::testing::typedName("Bianchi Luca"),
         palvio::testing::typedName("Verdi Anna"), palvio::testing::typedName("Neri Paolo")});
    state->currentRound = 1;
    palvio::testing::writeRound(
        dir_, 1, *state,
        {palvio::testing::game(0, 1, "40", "24"), palvio::testing::game(2, 3, "32", "32")});
    platform::DataDir files(dir_.path());
    // The roster too: the export runs only on a report that the tournament's files give.
    ASSERT_TRUE(core::writeRosterFile(*state, files, 4));
    ASSERT_TRUE(files.replaceFile(reports::kResultsReportFile,
                                  reports::buildResultsReport(testing::roundsRead(*state, files))));
  }

  palvio::testing::TempDir dir_;
};

// The repro: IntRat killed just after the registry's commit (at the directory sync that follows
// its rename), then run again by the director: the table lists the new players with the
// numbers the registry holds, and no number is given twice.
TEST_F(ExportEndToEnd, RunAgainAfterAKillPastTheRegistrysCommitListsTheNewPlayers) {
  const ProcessResult clean = runPalvioOnPipe(dir_.path(), {"IntRat"}, " ");
  ASSERT_EQ(clean.exitStatus, 0) << clean.output;
  const std::string table = dir_.read("IntRat.TXT");
  const std::string registry = dir_.read("Palvio2.DBA");
  ASSERT_NE(table.find(" New Players :"), std::string::npos);
  for (const char* name : {"IntRat.TXT", "Palvio2.DBA", "Palvio2.DBT"})
    std::remove(dir_.file(name).c_str());

  // Six syncs: the table, the record, the registry, each its file and then the directory.
  const char* asan = std::getenv("ASAN_OPTIONS");
  ProcessOptions options;
  options.directory = dir_.path();
  options.input = " ";
  options.environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                (asan && *asan ? ":" : "") + "detect_leaks=0");
  const ProcessResult killed =
      runProcess({"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                  "inject=fsync:signal=KILL:when=6", PALVIO_BINARY, "IntRat"},
                 options);
  ASSERT_NE(killed.exitStatus, 127) << "strace is missing: tools/ensure-deps.sh test";
  EXPECT_NE(killed.exitStatus, 0);
  EXPECT_EQ(killed.output.find("Creato!"), std::string::npos) << killed.output;
  EXPECT_EQ(dir_.read("Palvio2.DBA"), registry) << "killed after the registry's commit";

  const ProcessResult again = runPalvioOnPipe(dir_.path(), {"IntRat"}, " ");
  EXPECT_EQ(again.exitStatus, 0) << again.output;
  EXPECT_EQ(dir_.read("IntRat.TXT"), table);
  EXPECT_EQ(dir_.read("Palvio2.DBA"), registry);
}

// A registry line numbered past 16 bits is refused like a five-digit number: 65534 used to
// wrap to -2, and the new numbers started again from 1.
TEST_F(ExportEndToEnd, ARegistryNumberPast32767IsRefused) {
  for (const char* line : {"65534 X\n", "32768 X\n"}) {
    SCOPED_TRACE(line);
    dir_.write("Palvio2.DBA", std::string("   5 ") + cell("Gialli Ugo", 22) + "\n" + line);
    const ProcessResult run = runPalvioOnPipe(dir_.path(), {"IntRat"}, " ");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.output.find(" File Palvio2.DBA Pieno: Nessun Numero Libero fino al 9999!!!"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(dir_.exists("IntRat.TXT"));
  }
}

}  // namespace
}  // namespace palvio::e2e
