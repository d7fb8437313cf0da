#include "session/intrat_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <tuple>

#include <unistd.h>

#include "fixtures/file_faults.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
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
    state->currentRound = 2;
    testing::writeRound(dir, 1, *state, {game(0, 1, "40", "24"), game(2, 3, "32", "32")});
    testing::writeRound(dir, 2, *state, {game(3, 0, "20", "44"), game(1, 2, "..", "..")});
    ASSERT_TRUE(files.replaceFile(reports::kResultsReportFile,
                                  reports::buildResultsReport(testing::roundsRead(*state, files))));
    dir.write("Palvio2.DBA", "  17 " + cell("ROSSI MARIO", 22) + "\n  41 Bianchi Luca");
  }

  int run() { return session::runInternationalExport(console, files); }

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

// The export of the same tournament run again gives no number twice and lists the players it
// numbered again as new: the federation never receives a number without its name.
TEST_F(IntRatRunTest, SecondExportAssignsNothingNewAndListsTheSamePlayers) {
  ASSERT_EQ(run(), 0);
  const std::string registry = dir.read("Palvio2.DBA");
  const std::string table = dir.read("IntRat.TXT");
  const std::string record = dir.read("Palvio2.DBT");
  EXPECT_EQ(record, "  42 " + cell("Verdi Anna", 22) + " " + cell("Coppa d'Autunno", 69) + "\n" +
                        "  43 " + cell("Neri Paolo", 22) + " " + cell("Coppa d'Autunno", 69) +
                        "\n");
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
  EXPECT_EQ(dir.read("IntRat.TXT"), table);
  EXPECT_EQ(dir.read("Palvio2.DBT"), record);
}

// After more rounds the players numbered before are listed with the newer ones, in order of
// first appearance; another tournament on the same registry lists none of them.
TEST_F(IntRatRunTest, MoreRoundsListEarlierAndNewerPlayers) {
  ASSERT_EQ(run(), 0);
  state = testing::makeTournament(
      "Coppa d'Autunno",
      {typedName("Rossi Mario"), typedName("Bianchi Luca"), typedName("Verdi Anna"),
       typedName("Neri Paolo"), typedName("Gialli Ugo"), typedName("Rosa Lia")});
  state->currentRound = 1;
  testing::writeRound(dir, 1, *state,
                      {game(4, 3, "40", "24"), game(2, 5, "32", "32"), game(0, 1, "33", "31")});
  ASSERT_TRUE(files.replaceFile(reports::kResultsReportFile,
                                reports::buildResultsReport(testing::roundsRead(*state, files))));
  ASSERT_EQ(run(), 0);
  EXPECT_TRUE(dir.read("IntRat.TXT")
                  .ends_with("\n\n New Players :\n\n 44 " + cell("Gialli Ugo", 22) + "\n 43 " +
                             cell("Neri Paolo", 22) + "\n 42 " + cell("Verdi Anna", 22) + "\n 45 " +
                             cell("Rosa Lia", 22) + "\n"))
      << dir.read("IntRat.TXT");

  state = testing::makeTournament("Coppa di Primavera",
                                  {typedName("Verdi Anna"), typedName("Neri Paolo")});
  state->currentRound = 1;
  testing::writeRound(dir, 1, *state, {game(0, 1, "40", "24")});
  ASSERT_TRUE(files.replaceFile(reports::kResultsReportFile,
                                reports::buildResultsReport(testing::roundsRead(*state, files))));
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(dir.read("IntRat.TXT"), cell("Coppa di Primavera", 69) + "\n\n   42 >   43\n");
}

// A crash at any call, the registry's commit included, and the director's run again: the table
// is the one a run without the crash writes, its new players listed, and the registry holds each
// number once.
TEST_F(IntRatRunTest, RunAgainAfterACrashAtAnyCallListsTheNewPlayers) {
  const std::string before = dir.read("Palvio2.DBA");
  ASSERT_EQ(run(), 0);
  const std::string table = dir.read("IntRat.TXT");
  const std::string registry = dir.read("Palvio2.DBA");
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(::testing::Message() << "crash at call " << nth);
    dir.write("Palvio2.DBA", before);
    std::ignore = files.removeFile("Palvio2.DBT");
    std::ignore = files.removeFile("IntRat.TXT");
    palvio::testing::CrashAtCall crashAt(nth);
    files.setFaultInjector(&crashAt);
    bool crashed = false;
    try {
      std::ignore = run();
    } catch (const std::runtime_error&) {
      crashed = true;
    }
    files.setFaultInjector(nullptr);
    if (!crashed) break;  // every call has been tried
    files.removeStaleTemporaries();
    console = platform::StringConsole();
    ASSERT_EQ(run(), 0) << console.output();
    EXPECT_EQ(dir.read("IntRat.TXT"), table);
    EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
  }
}

TEST_F(IntRatRunTest, TheTournamentsNumbersRecord) {
  struct Case {
    const char* what;
    std::string record;
    bool listed;  // Verdi Anna and Neri Paolo listed as new, after a first run stored them
  };
  const std::string title = " " + cell("COPPA D'AUTUNNO", 69);
  const Case cases[] = {
      {"their lines",
       "  42 Verdi Anna            " + title + "\n  43 Neri Paolo" + std::string(13, ' ') + title +
           "\n",
       true},
      {"title without its trailing spaces, CR LF, no last line end",
       "  42 Verdi Anna             Coppa d'Autunno\r\n  43 Neri Paolo             Coppa d'Autunno",
       true},
      {"another tournament",
       "  42 Verdi Anna             Coppa\n  43 Neri Paolo             Coppa\n", false},
      {"another player's number", "  43 Verdi Anna            " + title + "\n", false},
      {"damaged lines", "\x01\xFF\n  42\n9999999 Verdi Anna\n  -1 x\n\n", false},
      {"empty", "", false},
  };
  ASSERT_EQ(run(), 0);
  const std::string registry = dir.read("Palvio2.DBA");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("Palvio2.DBT", c.record);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(dir.read("IntRat.TXT").find("New Players") != std::string::npos, c.listed);
    EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
    EXPECT_EQ(dir.read("Palvio2.DBT"), c.record);
  }
}

TEST_F(IntRatRunTest, ARecordThatCannotBeReadOrSavedStopsTheRun) {
  const std::string registry = dir.read("Palvio2.DBA");
  std::filesystem::create_directory(dir.file("Palvio2.DBT"));
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(console.output(), kCreating + "\r\n\r\n\r\n File Palvio2.DBT Non Leggibile!!!\r\n\r\n");
  EXPECT_FALSE(dir.exists("IntRat.TXT"));
  std::filesystem::remove(dir.file("Palvio2.DBT"));

  console = platform::StringConsole();
  palvio::testing::FailOnName full("Palvio2.DBT", ENOSPC, platform::FileCall::kWrite);
  files.setFaultInjector(&full);
  EXPECT_EQ(run(), 1);
  files.setFaultInjector(nullptr);
  EXPECT_TRUE(console.output().ends_with(
      "\r\n\r\n\r\n Errore di Scrittura del File Palvio2.DBT!!!\r\n\r\n"));
  EXPECT_FALSE(dir.exists("IntRat.TXT"));
  EXPECT_FALSE(dir.exists("Palvio2.DBT"));
  EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
}

TEST_F(IntRatRunTest, MissingResultsReport) {
  ASSERT_TRUE(files.removeFile("Risult.TXT"));
  const std::string registry = dir.read("Palvio2.DBA");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(console.output(), kCreating + "\r\n\r\n\r\n File Risult.TXT Non Trovato!!!\r\n\r\n");
  EXPECT_FALSE(dir.exists("IntRat.TXT"));
  EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
}

TEST_F(IntRatRunTest, MissingRegistryIsCreatedWhenANumberIsNeeded) {
  ASSERT_TRUE(files.removeFile("Palvio2.DBA"));
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(dir.read("Palvio2.DBA"),
            "   1 " + cell("Rossi Mario", 22) + "\n   2 " + cell("Bianchi Luca", 22) + "\n   3 " +
                cell("Verdi Anna", 22) + "\n   4 " + cell("Neri Paolo", 22) + "\n");

  ASSERT_TRUE(files.removeFile("Palvio2.DBA"));
  state->currentRound = 0;
  ASSERT_TRUE(files.replaceFile(reports::kResultsReportFile,
                                reports::buildResultsReport(testing::roundsRead(*state, files))));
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
  testing::writeRound(dir, 1, *team, testing::teamRound({{0, 1}}, "40", "24"));
  ASSERT_TRUE(files.replaceFile(reports::kResultsReportFile,
                                reports::buildResultsReport(testing::roundsRead(*team, files))));
  ASSERT_TRUE(files.removeFile("Palvio2.DBA"));
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(dir.read("IntRat.TXT"),
            cell("Squadre", 69) + "\n\n    1 >    2\n    3 >    4\n    5 >    6\n" +
                "\n\n New Players :\n\n" + " 1 " + cell("Giocatore 01", 22) + "\n" + " 2 " +
                cell("Giocatore 11", 22) + "\n" + " 3 " + cell("Giocatore 12", 22) + "\n" + " 4 " +
                cell("Giocatore 02", 22) + "\n" + " 5 " + cell("Giocatore 03", 22) + "\n" + " 6 " +
                cell("Giocatore 13", 22) + "\n");
}

TEST_F(IntRatRunTest, UnreadableRegistryStopsTheRun) {
  const std::string registry = dir.read("Palvio2.DBA");
  palvio::testing::FailNthCall unreadable(1, EIO, 1, {"Palvio2.DBA"});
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
    for (int nth = 2;; ++nth) {
      SCOPED_TRACE(::testing::Message() << (crash ? "crash" : "failure") << " at call " << nth);
      dir.write("Palvio2.DBA", before);
      std::ignore = files.removeFile("IntRat.TXT");  // left by the previous try, or not
      palvio::testing::FailNthCall failure(nth, EIO, 1, {"Palvio2.DBA"});
      palvio::testing::CrashAtCall crashAt(nth, {"Palvio2.DBA"});
      files.setFaultInjector(crash ? static_cast<platform::FaultInjector*>(&crashAt) : &failure);
      int status = -1;
      try {
        status = run();
      } catch (const std::runtime_error&) {
      }
      files.setFaultInjector(nullptr);
      if ((crash ? crashAt.seen() : failure.seen()) < nth) break;  // every call has been tried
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

// A registry whose numbers reach `highest`: Rossi and Bianchi among members numbered up to it.
std::string registryUpTo(int highest) {
  std::string bytes = "  17 " + cell("ROSSI MARIO", 22) + "\n  41 Bianchi Luca\n";
  for (int number = 42; number <= highest; ++number)
    bytes += std::to_string(number) + " Socio " + std::to_string(number) + "\n";
  return bytes;
}

// Near the end of the four-digit numbers: the last two are given; past them the export refuses
// before it writes anything (it used to give five-digit numbers no reader finds again, so the
// same players got a new one at every export).
TEST_F(IntRatRunTest, NumbersEndAt9999) {
  const std::string full =
      "\r\n\r\n\r\n File Palvio2.DBA Pieno: Nessun Numero Libero fino al 9999!!!\r\n\r\n";
  struct Case {
    const char* what;
    std::string registry;
    int status;
  };
  const Case cases[] = {
      {"room for both new players", registryUpTo(9997), 0},
      {"room for one of two", registryUpTo(9998), 1},
      {"full", registryUpTo(9999), 1},
      {"a five-digit line of an older version", registryUpTo(9990) + "10000 Verdi Anna\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("Palvio2.DBA", c.registry);
    dir.write("IntRat.TXT", "previous table\n");
    console = platform::StringConsole();
    EXPECT_EQ(run(), c.status);
    if (c.status == 0) {
      EXPECT_EQ(dir.read("Palvio2.DBA"), c.registry + "9998 " + cell("Verdi Anna", 22) + "\n" +
                                             "9999 " + cell("Neri Paolo", 22) + "\n");
      ASSERT_EQ(run(), 0) << "numbered once for all";
      EXPECT_EQ(dir.read("Palvio2.DBA").size(), c.registry.size() + 2 * 28);
      continue;
    }
    EXPECT_TRUE(console.output().ends_with(full)) << console.output();
    EXPECT_EQ(dir.read("Palvio2.DBA"), c.registry);
    EXPECT_EQ(dir.read("IntRat.TXT"), "previous table\n");
  }
}

// The registry is stored, but the directory sync after its rename keeps failing: the new table
// stays beside it (the repro put the old IntRat.TXT back, and the new players' numbers reached
// no table), and the run says what is on disk.
TEST_F(IntRatRunTest, DirectorySyncFailingAfterTheCommitIsReportedNotUndone) {
  const std::string before = dir.read("Palvio2.DBA");
  ASSERT_EQ(run(), 0);
  const std::string table = dir.read("IntRat.TXT");
  const std::string registry = dir.read("Palvio2.DBA");
  dir.write("Palvio2.DBA", before);
  dir.write("IntRat.TXT", "previous table\n");
  console = platform::StringConsole();

  testing::FailOnName unsynced("Palvio2.DBA", EIO, platform::FileCall::kFsyncDir);
  files.setFaultInjector(&unsynced);
  EXPECT_EQ(run(), 1);
  files.setFaultInjector(nullptr);
  EXPECT_TRUE(console.output().ends_with(
      "\r\n\r\n\r\n File IntRat.TXT e Palvio2.DBA Scritti, ma il Disco ha Segnalato\r\n"
      " un Errore nel Renderli Definitivi!!!\r\n\r\n"))
      << console.output();
  EXPECT_EQ(dir.read("IntRat.TXT"), table);
  EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
}

// The registry shared from another folder through a link is updated where it points; a link
// that points nowhere is a registry that cannot be read, and nothing is written.
TEST_F(IntRatRunTest, LinkedRegistry) {
  testing::TempDir shared;
  shared.write("Palvio2.DBA", dir.read("Palvio2.DBA"));
  ASSERT_TRUE(files.removeFile("Palvio2.DBA"));
  const std::string link = dir.file("Palvio2.DBA");
  ASSERT_EQ(::symlink(shared.file("Palvio2.DBA").c_str(), link.c_str()), 0);
  ASSERT_EQ(run(), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(shared.read("Palvio2.DBA").ends_with("  43 " + cell("Neri Paolo", 22) + "\n"));
  // The record of the tournaments' numbers beside the registry it belongs to.
  EXPECT_TRUE(shared.exists("Palvio2.DBT"));
  EXPECT_FALSE(dir.exists("Palvio2.DBT"));

  ASSERT_TRUE(files.removeFile("Palvio2.DBA"));
  ASSERT_TRUE(files.removeFile("IntRat.TXT"));
  ASSERT_EQ(::symlink("chiavetta/Palvio2.DBA", link.c_str()), 0);
  console = platform::StringConsole();
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(console.output(), kCreating + "\r\n\r\n\r\n File Palvio2.DBA Non Leggibile!!!\r\n\r\n");
  EXPECT_FALSE(dir.exists("IntRat.TXT"));
  EXPECT_EQ(std::filesystem::read_symlink(link), "chiavetta/Palvio2.DBA");
}

TEST_F(IntRatRunTest, TableNotSavedIsReported) {
  palvio::testing::FailNthCall fault(1, EIO, 1, {"IntRat.TXT", platform::FileCall::kCreate});
  files.setFaultInjector(&fault);
  EXPECT_EQ(run(), 1);
  files.setFaultInjector(nullptr);
  EXPECT_TRUE(console.output().ends_with(
      "\r\n\r\n\r\n Errore di Scrittura del File IntRat.TXT!!!\r\n\r\n"));
  EXPECT_FALSE(dir.exists("IntRat.TXT"));
}

}  // namespace
}  // namespace palvio::intrat
