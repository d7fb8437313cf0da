#include "session/rating_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "fixtures/file_faults.h"
#include "rating/rating_fixture.h"

namespace palvio::rating {
namespace {

using testing::change;
using testing::databaseFile;
using testing::databaseLine;
using testing::kNewcomerChange;
using testing::kNoChange;
using testing::RatingDir;
using testing::ratingReport;
using testing::rosterName;

class FixedMemory final : public platform::MemoryInfo {
 public:
  std::uint64_t largestFreeBlock() override { return 524288; }
};

struct RunResult {
  int status;
  std::string output;
};

RunResult runIn(RatingDir& rig, std::string input = "20021999", SearchMethods methods = {}) {
  platform::StringConsole console(std::move(input));
  FixedMemory memory;
  const int status = session::runRatingCalculation(console, rig.files, memory, methods);
  console.finishCounter();
  return {status, console.output()};
}

std::set<std::string> filesIn(const RatingDir& rig) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(rig.dir.path()))
    names.insert(entry.path().filename().string());
  return names;
}

const std::string kRossi = rosterName("Rossi Mario", 'A', "FORL");
const std::string kBianchi = rosterName("Bianchi Luca", 'A');
const std::string kNuovo = rosterName("Nuovo Giocatore");

// The title ends in "ì" (0x8D), which the database header leaves out. Rossi beats Bianchi by
// 30; Nuovo (not in the database) beats Bianchi by 10 and draws with Rossi.
const std::string kReport =
    ratingReport("Torneo di Forl\x8D", {{kRossi, {{kBianchi, 30}, {kNuovo, 0}}},
                                        {kBianchi, {{kRossi, -30}, {kNuovo, -10}}},
                                        {kNuovo, {{kBianchi, 10}, {kRossi, 0}}}});

const std::string kOldDatabase =
    databaseFile("Torneo di Cesena",
                 {databaseLine("Rossi Mario", 'A', "FORL", 1000, 20, change(12), "01/05/1998"),
                  databaseLine("Assente", 'B', "", 850, 30, change(-4), "15/03/1997"),
                  databaseLine("Bianchi Luca", 'A', "", 1000, 20, change(-3), "01/06/1998"),
                  databaseLine("Riposo", 'M', "RAV", 1300, 50, change(9), "01/01/1998")});

TEST(RunRatingCalculation, FullRun) {
  RatingDir rig;
  rig.writeInputs(kReport, kOldDatabase);
  const RunResult run = runIn(rig);
  EXPECT_EQ(run.status, 0);
  // Nuovo: start 1000 + (10 / 2) x 10 = 1050, settled at once; performance 1000 + 250;
  // (1050 + 1250) / 2 = 1150.
  // Rossi: E = 0.5 + 0.35 (against 1150), S = 1.5, C = 26, M = 15: 1000 + 26 + 8.
  // Bianchi: E = 0.85, S = 0, C = -34, M = -15 - 5 + 5.25: 1000 - 34 - 7.
  // Assente last played in 1997: inactive. Riposo in 1998: kept as it was.
  EXPECT_EQ(rig.dir.read("Palvio.DBA"),
            databaseFile(
                "Torneo di Forl",
                {databaseLine("Riposo", 'M', "RAV", 1300, 50, kNoChange, "01/01/1998"),
                 databaseLine("Nuovo Giocatore", 'I', "", 1150, 2, kNewcomerChange, "20/02/1999"),
                 databaseLine("Rossi Mario", 'A', "FORL", 1034, 22, change(34), "20/02/1999"),
                 databaseLine("Bianchi Luca", 'A', "", 959, 22, change(-41), "20/02/1999"),
                 databaseLine("Assente", 'P', "", 850, 30, kNoChange, "15/03/1997")}));
  EXPECT_EQ(rig.dir.read("Palvio.DBK"), kOldDatabase);
  // Beside them the histories of both: the new database's names this tournament too.
  EXPECT_EQ(filesIn(rig), (std::set<std::string>{"Palvio.DBA", "Palvio.DBH", "Palvio.DBK",
                                                 "Palvio.DHK", "Rating.TXT"}));
  EXPECT_EQ(run.output,
            "\r\n\r\n\r\n Inserire la Data del Torneo (GG/MM/AAAA) : ../../...."
            "\r Inserire la Data del Torneo (GG/MM/AAAA) : 2./../...."
            "\r Inserire la Data del Torneo (GG/MM/AAAA) : 20/../...."
            "\r Inserire la Data del Torneo (GG/MM/AAAA) : 20/0./...."
            "\r Inserire la Data del Torneo (GG/MM/AAAA) : 20/02/...."
            "\r Inserire la Data del Torneo (GG/MM/AAAA) : 20/02/1..."
            "\r Inserire la Data del Torneo (GG/MM/AAAA) : 20/02/19.."
            "\r Inserire la Data del Torneo (GG/MM/AAAA) : 20/02/199."
            "\r Inserire la Data del Torneo (GG/MM/AAAA) : 20/02/1999"
            "\r\n\r\n\r\n Raccolta Informazioni dal file Rating.TXT..."
            "\r Raccolta Informazioni dal file Rating.TXT...  Giocatori caricati : 3"
            "\r\n\r\n Calcolo Rating dei Giocatori Esordienti..."
            "\r Calcolo Rating dei Giocatori Esordienti...  Iterazioni : 0"
            "\r\n\r\n Calcolo Rating dei Giocatori Instabili..."
            "\r\n\r\n Calcolo Rating dei Giocatori Stabili..."
            "\r\n\r\n Aggiorno il Database Giocatori..."
            "\r Aggiorno il Database Giocatori...  Giocatori in archivio : 5"
            "\r\n\r\n\r\n Calcolo Rating Completato!\r\n\r\n");
}

TEST(RunRatingCalculation, SecondRunOnTheSameReportIsRefused) {
  RatingDir rig;
  rig.writeInputs(kReport, kOldDatabase);
  ASSERT_EQ(runIn(rig).status, 0);
  const std::string database = rig.dir.read("Palvio.DBA");
  const RunResult again = runIn(rig);
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(again.output.ends_with(
      " Raccolta Informazioni dal file Rating.TXT..."
      "\r\n\r\n Questo torneo \x8A gi\x85 stato calcolato precedentemente!!!\r\n"
      " Per calcolarlo di nuovo rimettere prima Palvio.DBK al posto di Palvio.DBA.\r\n\r\n"));
  EXPECT_EQ(rig.dir.read("Palvio.DBA"), database);
  EXPECT_EQ(rig.dir.read("Palvio.DBK"), kOldDatabase);
}

TEST(RunRatingCalculation, MissingReportWritesNothing) {
  RatingDir rig;
  rig.dir.write("Palvio.DBA", kOldDatabase);
  const RunResult run = runIn(rig);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(
      run.output.ends_with(" Raccolta Informazioni dal file Rating.TXT..."
                           "\r\n\r\n File Rating.TXT Non Trovato!!!\r\n\r\n"));
  EXPECT_EQ(filesIn(rig), std::set<std::string>{"Palvio.DBA"});
  EXPECT_EQ(rig.dir.read("Palvio.DBA"), kOldDatabase);
}

TEST(RunRatingCalculation, WithoutADatabaseEveryoneIsANewcomer) {
  RatingDir rig;
  rig.writeInputs(kReport, std::nullopt);
  const RunResult run = runIn(rig);
  ASSERT_EQ(run.status, 0);
  // No rated opponent: 850 each. The passes give Rossi / Bianchi / Nuovo 1000 650 900,
  // 925 750 875, 963 700 888, 944 726 882, 954 713 885, 949 720 884, 952 717 885, 951 719 885,
  // and 952 718 885, within 2 of the pass before (Iterazioni : 8). Performances 1052, 419 and
  // 1085 then give 1002, 569 and 985.
  EXPECT_EQ(rig.dir.read("Palvio.DBA"),
            databaseFile(
                "Torneo di Forl",
                {databaseLine("Rossi Mario", 'I', "FORL", 1002, 2, kNewcomerChange, "20/02/1999"),
                 databaseLine("Nuovo Giocatore", 'I', "", 985, 2, kNewcomerChange, "20/02/1999"),
                 databaseLine("Bianchi Luca", 'I', "", 569, 2, kNewcomerChange, "20/02/1999")}));
  EXPECT_NE(run.output.find("Iterazioni : 8\r\n"), std::string::npos);
  EXPECT_EQ(filesIn(rig), (std::set<std::string>{"Palvio.DBA", "Palvio.DBH", "Rating.TXT"}));
}

TEST(RunRatingCalculation, DatePrompt) {
  const std::string prompt = " Inserire la Data del Torneo (GG/MM/AAAA) : ../../....";
  struct Case {
    std::string typed;
    std::string date;  // as the new lines carry it
    int refusals;
  };
  const Case cases[] = {
      {"31021997", "31/02/1997", 0},
      {"1513199901021999", "01/02/1999", 1},
      {"0005199901021999", "01/02/1999", 1},
      {"010119961513199931123000", "31/12/3000", 2},
      {"a01x0-2 1999", "01/02/1999", 0},
      // Backspace (8, or the 127 most terminals send) takes back the last digit, and only
      // the digits of this try: at the first position it does nothing.
      {"\b01\b102\x7f\x7f"
       "0219998",
       "01/02/1999", 0},
      {"1513199\b99\b\x7f"
       "3112199\b98",
       "31/12/1998", 1},
  };
  for (const Case& c : cases) {
    RatingDir rig;
    rig.writeInputs(ratingReport("Torneo", {{kNuovo, {}}}), std::nullopt);
    const RunResult run = runIn(rig, c.typed);
    ASSERT_EQ(run.status, 0) << c.typed;
    EXPECT_EQ(testing::fileLines(rig.dir.read("Palvio.DBA")).at(1).substr(51), c.date) << c.typed;
    std::size_t reprints = 0;
    for (std::size_t at = run.output.find("\r" + prompt); at != std::string::npos;
         at = run.output.find("\r" + prompt, at + 1))
      ++reprints;
    EXPECT_EQ(reprints, static_cast<std::size_t>(c.refusals)) << c.typed;
    EXPECT_TRUE(run.output.starts_with("\r\n\r\n\r\n" + prompt)) << c.typed;
  }
}

TEST(RunRatingCalculation, InputEndingBeforeTheDateOrALeavingKeyEndsTheRun) {
  // ESC, Ctrl+C and Ctrl+D leave at any digit; the end of input too.
  for (const std::string typed : {"", "0102", "15131999", "\x1b",
                                  "0102\x1b"
                                  "1999",
                                  "010219\x03", "0\x04",
                                  "15131999\x1b"
                                  "01021999"}) {
    RatingDir rig;
    rig.writeInputs(kReport, kOldDatabase);
    const RunResult run = runIn(rig, typed);
    EXPECT_EQ(run.status, 1) << typed;
    EXPECT_TRUE(run.output.ends_with("\r\n\r\n Data del Torneo non inserita!!!\r\n\r\n")) << typed;
    EXPECT_EQ(filesIn(rig), (std::set<std::string>{"Palvio.DBA", "Rating.TXT"})) << typed;
  }
}

TEST(RunRatingCalculation, UnreadableDatabaseIsNotReplaced) {
  RatingDir rig;
  rig.writeInputs(kReport, kOldDatabase);
  testing::FailOnName unreadable("Palvio.DBA", EIO, platform::FileCall::kRead);
  rig.files.setFaultInjector(&unreadable);
  const RunResult run = runIn(rig);
  rig.files.setFaultInjector(nullptr);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with("\r\n\r\n File Palvio.DBA Non Leggibile!!!\r\n\r\n"));
  EXPECT_EQ(rig.dir.read("Palvio.DBA"), kOldDatabase);
  EXPECT_FALSE(rig.dir.exists("Palvio.DBK"));
}

// The database shared from another folder through a symbolic link: updated where the link
// points, with its mode; the link stays and Palvio.DBK is a file of the old bytes.
TEST(RunRatingCalculation, LinkedDatabaseIsUpdatedWhereItPoints) {
  RatingDir plain;
  plain.writeInputs(kReport, kOldDatabase);
  ASSERT_EQ(runIn(plain).status, 0);

  testing::TempDir shared;
  shared.write("Palvio.DBA", kOldDatabase);
  ASSERT_EQ(::chmod(shared.file("Palvio.DBA").c_str(), 0600), 0);
  RatingDir rig;
  rig.writeInputs(kReport, std::nullopt);
  const std::string link = rig.dir.file("Palvio.DBA");
  ASSERT_EQ(::symlink(shared.file("Palvio.DBA").c_str(), link.c_str()), 0);
  ASSERT_EQ(runIn(rig).status, 0);

  EXPECT_EQ(std::filesystem::read_symlink(link), shared.file("Palvio.DBA"));
  EXPECT_EQ(shared.read("Palvio.DBA"), plain.dir.read("Palvio.DBA"));
  EXPECT_EQ(std::filesystem::status(shared.file("Palvio.DBA")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_FALSE(std::filesystem::is_symlink(rig.dir.file("Palvio.DBK")));
  EXPECT_EQ(rig.dir.read("Palvio.DBK"), kOldDatabase);
  // The history of the shared database beside it; the backup's beside the backup.
  EXPECT_EQ(shared.read("Palvio.DBH"), plain.dir.read("Palvio.DBH"));
  EXPECT_EQ(rig.dir.read("Palvio.DHK"), plain.dir.read("Palvio.DHK"));
  EXPECT_EQ(filesIn(rig),
            (std::set<std::string>{"Palvio.DBA", "Palvio.DBK", "Palvio.DHK", "Rating.TXT"}));
}

// A link to a stick that is not there is a database that cannot be read, not a first run.
TEST(RunRatingCalculation, DanglingDatabaseLinkIsUnreadable) {
  RatingDir rig;
  rig.writeInputs(kReport, std::nullopt);
  const std::string link = rig.dir.file("Palvio.DBA");
  ASSERT_EQ(::symlink("chiavetta/Palvio.DBA", link.c_str()), 0);
  const RunResult run = runIn(rig);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with("\r\n\r\n File Palvio.DBA Non Leggibile!!!\r\n\r\n"));
  EXPECT_EQ(std::filesystem::read_symlink(link), "chiavetta/Palvio.DBA");
  EXPECT_EQ(filesIn(rig), (std::set<std::string>{"Palvio.DBA", "Rating.TXT"}));
}

// The database's history: every tournament it has taken is refused again, whatever was rated
// in between; the same title on another date is another tournament.
const std::string kTeamReport =
    ratingReport("Trofeo a Squadre", {{kRossi, {{kBianchi, 4}}}, {kBianchi, {{kRossi, -4}}}});

std::string gamesOf(const std::string& database, std::string_view key) {
  const std::size_t at = database.find(key);
  return at == std::string::npos ? "" : database.substr(at + 36, 4);
}

TEST(RatingHistoryRuns, ATournamentIsRatedOnceWhateverCameBetween) {
  RatingDir rig;
  rig.writeInputs(kReport, kOldDatabase);
  ASSERT_EQ(runIn(rig).status, 0);
  rig.dir.write("Rating.TXT", kTeamReport);
  ASSERT_EQ(runIn(rig, "21021999").status, 0);
  const std::string database = rig.dir.read("Palvio.DBA");
  const std::string backup = rig.dir.read("Palvio.DBK");
  EXPECT_EQ(gamesOf(database, "Rossi Mario"), "  23");

  rig.dir.write("Rating.TXT", kReport);
  const RunResult again = runIn(rig);
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(again.output.ends_with(
      " Raccolta Informazioni dal file Rating.TXT..."
      "\r\n\r\n Questo torneo \x8A gi\x85 stato calcolato precedentemente!!!\r\n"
      " Per calcolarlo di nuovo rimettere prima Palvio.DBK al posto di Palvio.DBA.\r\n\r\n"))
      << again.output;
  EXPECT_EQ(rig.dir.read("Palvio.DBA"), database);
  EXPECT_EQ(rig.dir.read("Palvio.DBK"), backup);
  EXPECT_TRUE(rig.dir.read("Palvio.DBH")
                  .ends_with("--/--/---- Torneo di Cesena\r\n20/02/1999 Torneo di Forl\r\n"
                             "21/02/1999 Trofeo a Squadre\r\n"));
}

TEST(RatingHistoryRuns, TheSameTitleOnAnotherDateIsRatedWithANote) {
  RatingDir rig;
  rig.writeInputs(kReport, kOldDatabase);
  ASSERT_EQ(runIn(rig).status, 0);
  const RunResult next = runIn(rig, "20022000");
  EXPECT_EQ(next.status, 0);
  EXPECT_NE(next.output.find("  Giocatori caricati : 3"
                             "\r\n\r\n Un torneo con questo titolo \x8A gi\x85 stato calcolato"
                             " con un'altra data."
                             "\r\n\r\n Calcolo Rating dei Giocatori Esordienti..."),
            std::string::npos)
      << next.output;
  EXPECT_EQ(gamesOf(rig.dir.read("Palvio.DBA"), "Rossi Mario"), "  24");
  const std::string history = rig.dir.read("Palvio.DBH");
  EXPECT_TRUE(
      history.ends_with("--/--/---- Torneo di Cesena\r\n20/02/1999 Torneo di Forl\r\n"
                        "20/02/2000 Torneo di Forl\r\n"))
      << history;
  // A database that never had a history refuses its header's title whatever the date.
  RatingDir old;
  old.writeInputs(kReport, databaseFile("Torneo di Forl", {}));
  EXPECT_NE(runIn(old, "01012005").output.find("calcolato precedentemente"), std::string::npos);
}

// A correction of a tournament already rated: refused until Palvio.DBK is put back, then rated
// from the database as it was before, its history put back with it.
TEST(RatingHistoryRuns, PuttingTheBackupBackRatesTheTournamentAgain) {
  RatingDir rig;
  rig.writeInputs(kReport, kOldDatabase);
  ASSERT_EQ(runIn(rig).status, 0);
  const std::string rated = rig.dir.read("Palvio.DBA");
  const std::string corrected =
      ratingReport("Torneo di Forl\x8D", {{kRossi, {{kBianchi, 20}, {kNuovo, 0}}},
                                          {kBianchi, {{kRossi, -20}, {kNuovo, -10}}},
                                          {kNuovo, {{kBianchi, 10}, {kRossi, 0}}}});
  rig.dir.write("Rating.TXT", corrected);
  EXPECT_NE(runIn(rig).output.find("calcolato precedentemente"), std::string::npos);
  EXPECT_EQ(rig.dir.read("Palvio.DBA"), rated);

  rig.dir.write("Palvio.DBA", rig.dir.read("Palvio.DBK"));
  const RunResult again = runIn(rig);
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(again.output.find("altra data"), std::string::npos);
  EXPECT_NE(rig.dir.read("Palvio.DBA"), rated);
  EXPECT_EQ(rig.dir.read("Palvio.DBK"), kOldDatabase);
  EXPECT_TRUE(rig.dir.read("Palvio.DBH")
                  .ends_with("--/--/---- Torneo di Cesena\r\n20/02/1999 Torneo di Forl\r\n"));
}

TEST(RatingHistoryRuns, AHistoryThatCannotBeReadStopsTheRun) {
  RatingDir rig;
  rig.writeInputs(kReport, kOldDatabase);
  std::filesystem::create_directory(rig.dir.file("Palvio.DBH"));
  const RunResult run = runIn(rig);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with("\r\n\r\n File Palvio.DBH Non Leggibile!!!\r\n\r\n"));
  EXPECT_EQ(rig.dir.read("Palvio.DBA"), kOldDatabase);
  EXPECT_FALSE(rig.dir.exists("Palvio.DBK"));
}

TEST(RatingHistoryRuns, AHistoryThatCannotBeSavedLeavesEveryFile) {
  RatingDir rig;
  rig.writeInputs(kReport, kOldDatabase);
  rig.dir.write("Palvio.DBK", "Ultimo Torneo : Prima\r\n\r\n");
  testing::FailOnName full("Palvio.DBH", ENOSPC, platform::FileCall::kWrite);
  rig.files.setFaultInjector(&full);
  const RunResult run = runIn(rig);
  rig.files.setFaultInjector(nullptr);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with("\r\n\r\n Errore di Scrittura del File Palvio.DBH!!!\r\n\r\n"));
  EXPECT_EQ(rig.dir.read("Palvio.DBA"), kOldDatabase);
  EXPECT_EQ(rig.dir.read("Palvio.DBK"), "Ultimo Torneo : Prima\r\n\r\n");
  EXPECT_EQ(filesIn(rig), (std::set<std::string>{"Palvio.DBA", "Palvio.DBK", "Rating.TXT"}));
}

// A previous backup too large to hold in memory is set aside under a second name: put back
// when the run fails before its commit, and the second name gone whichever way the run ends.
TEST(RatingHistoryRuns, ALargeBackupIsSetAsideNotHeld) {
  const std::string largeBackup(session::kBackupHeldBytes + 1, 'K');
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "the database not saved" : "the run completes");
    RatingDir rig;
    rig.writeInputs(kReport, kOldDatabase);
    rig.dir.write("Palvio.DBK", largeBackup);
    testing::FailOnName full("Palvio.DBA", ENOSPC, platform::FileCall::kWrite);
    if (failing) rig.files.setFaultInjector(&full);
    const RunResult run = runIn(rig);
    rig.files.setFaultInjector(nullptr);
    EXPECT_EQ(run.status, failing ? 1 : 0);
    EXPECT_EQ(rig.dir.read("Palvio.DBK"), failing ? largeBackup : kOldDatabase);
    EXPECT_FALSE(rig.dir.exists(session::kBackupAsideFile));
  }
}

// Whatever call of the run fails or crashes, Palvio.DBA is the old database or the new one,
// and the previous database is never lost: while Palvio.DBA is the old one Palvio.DBK is as
// it was or already its copy, and once Palvio.DBA is the new one Palvio.DBK is the old one.
class DiskTrouble : public ::testing::Test {
 protected:
  void SetUp() override {
    RatingDir clean;
    prepare(clean);
    testing::CallRecorder recorder;
    clean.files.setFaultInjector(&recorder);
    ASSERT_EQ(runIn(clean).status, 0);
    calls_ = recorder.count();
    newDatabase_ = clean.dir.read("Palvio.DBA");
  }

  static void prepare(RatingDir& rig) {
    rig.writeInputs(kReport, kOldDatabase);
    rig.dir.write("Palvio.DBK", kOldBackup);
  }

  void expectNothingLost(const RatingDir& rig, const std::string& context) const {
    const std::string database = rig.dir.read("Palvio.DBA");
    const std::string backup = rig.dir.read("Palvio.DBK");
    if (database == kOldDatabase) {
      EXPECT_TRUE(backup == kOldBackup || backup == kOldDatabase) << context;
    } else {
      EXPECT_EQ(database, newDatabase_) << context;
      EXPECT_EQ(backup, kOldDatabase) << context;
    }
    expectHistoryAgrees(rig, context);
  }

  // The history read with Palvio.DBA names this tournament exactly when Palvio.DBA is the new
  // database: a run started again rates the tournament once, never twice and never not at all.
  static void expectHistoryAgrees(const RatingDir& rig, const std::string& context) {
    const std::string database = rig.dir.read("Palvio.DBA");
    auto read = [&](const char* name) {
      return rig.dir.exists(name) ? std::optional<std::string>(rig.dir.read(name)) : std::nullopt;
    };
    const std::optional<std::string> own = read("Palvio.DBH");
    const std::optional<std::string> backup = read("Palvio.DHK");
    const RatingHistory history =
        historyOfDatabase(database, own ? std::optional<std::string_view>(*own) : std::nullopt,
                          backup ? std::optional<std::string_view>(*backup) : std::nullopt);
    EXPECT_EQ(ratedBefore(history, "Torneo di Forl", kRunDate) == RatedBefore::kSameTournament,
              database != kOldDatabase)
        << context;
  }

  static inline const std::string kOldBackup = "Ultimo Torneo : Ancora Prima\r\n\r\n";
  static constexpr RatingDate kRunDate{20, 2, 1999};
  int calls_ = 0;
  std::string newDatabase_;
};

TEST_F(DiskTrouble, FullDiskLeavesBothFilesAsTheyWere) {
  for (int n = 1; n <= calls_; ++n) {
    RatingDir rig;
    prepare(rig);
    testing::FailNthCall full(n, ENOSPC);
    rig.files.setFaultInjector(&full);
    const RunResult run = runIn(rig);
    rig.files.setFaultInjector(nullptr);
    const std::string context = "call " + std::to_string(n);
    expectNothingLost(rig, context);
    if (rig.dir.read("Palvio.DBA") == kOldDatabase) {
      EXPECT_EQ(rig.dir.read("Palvio.DBK"), kOldBackup) << context;
      // A run that updated nothing, an unreadable report included, ends with an error status.
      EXPECT_EQ(run.status, 1) << context;
    }
  }
}

// The new database is in place when the directory sync after its rename keeps failing: nothing
// is put back, and the run says what is on disk (the repro was "Errore di Scrittura" with the
// new database in place and the older backup gone).
TEST_F(DiskTrouble, DirectorySyncFailingAfterTheCommitIsReportedNotUndone) {
  RatingDir rig;
  prepare(rig);
  testing::FailOnName unsynced("Palvio.DBA", EIO, platform::FileCall::kFsyncDir);
  rig.files.setFaultInjector(&unsynced);
  const RunResult run = runIn(rig);
  rig.files.setFaultInjector(nullptr);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.output.ends_with(
      "\r\n\r\n File Palvio.DBA Scritto, ma il Disco ha Segnalato un Errore\r\n"
      " nel Renderlo Definitivo!!!\r\n\r\n"))
      << run.output;
  EXPECT_EQ(rig.dir.read("Palvio.DBA"), newDatabase_);
  EXPECT_EQ(rig.dir.read("Palvio.DBK"), kOldDatabase);
}

TEST_F(DiskTrouble, CrashAtAnyCallLosesNothing) {
  for (int n = 1; n <= calls_; ++n) {
    RatingDir rig;
    prepare(rig);
    testing::CrashAtCall crash(n);
    rig.files.setFaultInjector(&crash);
    EXPECT_THROW(runIn(rig), testing::SimulatedCrash) << n;
    rig.files.setFaultInjector(nullptr);
    expectNothingLost(rig, "crash at call " + std::to_string(n));
  }
}

}  // namespace
}  // namespace palvio::rating
