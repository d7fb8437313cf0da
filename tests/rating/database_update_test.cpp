/*
 * Runs the whole database update, from a hand-written work file and an optional old Palvio.DBA to
 * the stored result, and compares the files byte for byte. Update holds the directory and the
 * rating state; run() reads the old database, merges it with the work file, orders the records and
 * stores them. The expected files show work lines replacing old ones for the same player, kept
 * lines losing their change, and the groups in order: active players, then P, then S.
 */
#include "rating/database_update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rating/rating_fixture.h"
#include "session/rating_files.h"

namespace palvio::rating {
namespace {

using testing::change;
using testing::databaseFile;
using testing::databaseLine;
using testing::kNewcomerChange;
using testing::kNoChange;

const std::string kToday = "01/02/1999";

// The new database from a work file written by hand and the directory's database, stored.
struct Update {
  testing::RatingDir rig;
  RatingState state;
  std::vector<int> archived;

  // Passing nullopt leaves the directory without a database, which is different from an empty one.
  Update(const std::vector<std::string>& workLines, const std::optional<std::string>& database) {
    if (database) rig.dir.write("Palvio.DBA", *database);
    state.ratingDate = testing::kTournamentDate;
    state.ratingTitle = "Nuovo Torneo";
    std::string work;
    for (const std::string& line : workLines) work += line + "\r\n";
    setWorkFile(state, work);
  }
  bool run() {
    std::optional<std::string> old = rig.files.readFile("Palvio.DBA").bytes();
    // Has to be taken before the move below, which hands the old bytes to the merge; storing still
    // needs to know whether there was a database to back up.
    const bool hadDatabase = old.has_value();
    const MergeFile merge = mergeFile(state, std::move(old));
    const DatabaseImage image =
        orderNewDatabase(state, merge, [&](int count) { archived.push_back(count); });
    return session::storeNewDatabase(rig.files, merge, image, hadDatabase, state) ==
           session::DatabaseStored::kStored;
  }
  std::string database() const { return rig.dir.read("Palvio.DBA"); }
};

// An old line as the update leaves it: 61 characters, change columns blank.
std::string kept(std::string_view key, char letter, int rating, int games, std::string_view date) {
  // Padding matters for a line without a date, which still has to fill all 61 columns with spaces.
  return text::padOrCut(databaseLine(key, letter, "TAG", rating, games, kNoChange, date), 61);
}

TEST(UpdateDatabase, MergesMarksInactiveAndSortsByGroupAndRating) {
  const std::string old =
      databaseFile("Vecchio Torneo",
                   {databaseLine("Torneista", 'A', "TAG", 1080, 30, change(-5), "01/05/1998"),
                    databaseLine("Assente 1997", 'A', "TAG", 1000, 40, change(7), "12/11/1997"),
                    databaseLine("Assente 1998", 'A', "TAG", 950, 40, change(-3), "01/01/1998"),
                    databaseLine("Senza Data", 'B', "TAG", 900, 20, kNoChange, ""),
                    databaseLine("Speciale", 'S', "TAG", 1500, 90, change(1), "01/01/1990"),
                    databaseLine("Cambiato", 'B', "TAG", 800, 22, change(12), "03/03/1998")});
  Update update({databaseLine("Torneista", 'A', "TAG", 1100, 36, change(20), kToday)}, old);
  ASSERT_TRUE(update.run());
  // Assente 1997 turns into P while Assente 1998, last dated 1 January, stays A; a blank date does
  // not make a player inactive. Speciale keeps S despite its 1990 date and comes last although
  // 1500 is the highest rating.
  EXPECT_EQ(update.database(),
            databaseFile(
                "Nuovo Torneo",
                {databaseLine("Torneista", 'A', "TAG", 1100, 36, change(20), kToday),
                 kept("Assente 1998", 'A', 950, 40, "01/01/1998"),
                 kept("Senza Data", 'B', 900, 20, ""), kept("Cambiato", 'B', 800, 22, "03/03/1998"),
                 kept("Assente 1997", 'P', 1000, 40, "12/11/1997"),
                 kept("Speciale", 'S', 1500, 90, "01/01/1990")}));
  EXPECT_EQ(update.rig.dir.read("Palvio.DBK"), old);
  // Six records, not seven: Torneista's old line gives way to the one from the work file.
  EXPECT_EQ(update.archived, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(UpdateDatabase, InactivePlayerWhoPlaysAgainLeavesTheInactiveGroup) {
  const std::string old = databaseFile(
      "Vecchio", {databaseLine("Ritorno", 'P', "TAG", 1300, 40, kNoChange, "01/01/1995"),
                  databaseLine("Altro", 'P', "TAG", 1200, 40, kNoChange, "01/01/1995")});
  // The name matches Ritorno regardless of case, and the work line's spelling and letter win. With
  // the old P gone, the player sorts ahead of the inactive group.
  Update update({databaseLine("RITORNO", 'M', "TAG", 1320, 45, change(20), kToday)}, old);
  ASSERT_TRUE(update.run());
  EXPECT_EQ(update.database(),
            databaseFile("Nuovo Torneo",
                         {databaseLine("RITORNO", 'M', "TAG", 1320, 45, change(20), kToday),
                          kept("Altro", 'P', 1200, 40, "01/01/1995")}));
}

TEST(UpdateDatabase, EqualRatingsKeepMergeOrderAndSamePlayerOnce) {
  const std::vector<std::string> work{
      databaseLine("X", 'A', "", 1000, 30, change(1), kToday),
      databaseLine("Y", 'A', "", 900, 30, change(1), kToday),
      databaseLine("Z", 'A', "", 1000, 30, change(1), kToday),
      databaseLine("z", 'B', "", 1000, 31, change(2), kToday),  // Z again: left out
      databaseLine("y", 'B', "", 800, 31, change(2), kToday),   // Y with another rating: kept
  };
  Update update(work, std::nullopt);
  ASSERT_TRUE(update.run());
  // X and Z tie at 1000 and keep their work-file order. A repeat is dropped when both name,
  // ignoring case, and rating agree, so z at 1000 goes but y at 800 stays beside Y at 900.
  EXPECT_EQ(update.database(), databaseFile("Nuovo Torneo", {work[0], work[2], work[1], work[4]}));
}

TEST(UpdateDatabase, EveryLineWithARatingIsKeptWhateverItsValue) {
  const std::vector<std::string> work{
      databaseLine("Zero", 'C', "", 0, 16, change(-20), kToday),
      databaseLine("Negativo", 'C', "", -35, 17, change(-35), kToday),
      databaseLine("Molto Negativo", 'C', "", -12000, 18, change(-5), kToday),
      databaseLine("Positivo", 'C', "", 5, 18, change(-5), kToday),
      // A name beginning with a CP437 letter above 0x7F.
      databaseLine("\x90lise", 'I', "", 700, 3, kNewcomerChange, kToday),
  };
  // The first and last lines carry no rating and are dropped. The old Zero at 20 is replaced by
  // the work line at 0, so a rating of 0 must not be taken for a missing one.
  const std::string old =
      databaseFile("Vecchio", {std::string(22, 'x') + "B       ",
                               databaseLine("Zero", 'C', "", 20, 15, kNoChange, kToday),
                               text::padOrCut("Riga senza numeri", 22) + "A TAG"});
  Update update(work, old);
  ASSERT_TRUE(update.run());
  EXPECT_EQ(update.database(),
            databaseFile("Nuovo Torneo", {work[4], work[3], work[0], work[1], work[2]}));
}

TEST(UpdateDatabase, NoDatabaseLeavesTheBackupAlone) {
  Update update({databaseLine("Primo", 'I', "", 850, 2, kNewcomerChange, kToday)}, std::nullopt);
  // With no database there is nothing to back up, so an existing backup has to stay as it was,
  // while leftover temporary files are gone after the update.
  update.rig.dir.write("Palvio.DBK", "una copia di chiss\x85 quando\r\n");
  update.rig.dir.write("Temp.DBA", "avanzo\r\n");
  update.rig.dir.write("dba.tmp", "avanzo\r\n");
  ASSERT_TRUE(update.run());
  EXPECT_EQ(update.database(),
            databaseFile("Nuovo Torneo",
                         {databaseLine("Primo", 'I', "", 850, 2, kNewcomerChange, kToday)}));
  EXPECT_EQ(update.rig.dir.read("Palvio.DBK"), "una copia di chiss\x85 quando\r\n");
  EXPECT_FALSE(update.rig.dir.exists("Temp.DBA"));
  EXPECT_FALSE(update.rig.dir.exists("dba.tmp"));
}

TEST(UpdateDatabase, BackupIsThePreviousDatabaseByteForByte) {
  // Tabs, LF line ends, a line without an end and no header of the usual form: the backup
  // does not care.
  const std::string old = "vecchia testata\n\nRossi\tMario           A       1000    30\r\nBianchi";
  Update update({databaseLine("Verdi", 'I', "", 850, 2, kNewcomerChange, kToday)}, old);
  // An older backup is already there and has to be overwritten, not kept or added to.
  update.rig.dir.write("Palvio.DBK", "generazione precedente");
  ASSERT_TRUE(update.run());
  EXPECT_EQ(update.rig.dir.read("Palvio.DBK"), old);
  // The backup keeps the tab, but the new database has a space in its place. Rossi's first 40
  // characters run through the games column, and 21 spaces for change and date bring the line to
  // 61. Bianchi has no rating and is left out.
  EXPECT_EQ(
      update.database(),
      databaseFile("Nuovo Torneo",
                   {databaseLine("Rossi Mario", 'A', "", 1000, 30, kNoChange, "").substr(0, 40) +
                        std::string(21, ' '),
                    databaseLine("Verdi", 'I', "", 850, 2, kNewcomerChange, kToday)}));
}

}  // namespace
}  // namespace palvio::rating
