/*
 * Checks how entrants are ordered by the ratings of the player database, first through the
 * functions and then through Ctrl+R on the entry screen. Database text goes through a file and the
 * loader into a name list; ratingOrder looks the roster up in that list and returns positions,
 * arrangeEntrants moves the entrants accordingly, and inverseOrder gives the order that undoes the
 * move. The list must be loaded before an order is asked for.
 */
#include "registration/seeding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/slot_text.h"
#include "registration/entry_rig.h"
#include "session/name_list.h"

namespace palvio::registration {
namespace {

using testing::EntryRig;
using testing::newTournament;
using testing::typedNames;

// A database line as the rating run writes it: name, category, tag, rating.
std::string databaseLine(std::string_view name, int rating) {
  std::string line(name);
  line.resize(22, ' ');
  // An exact fit: with a rating of up to four characters the text is 39 long, and its NUL makes
  // 40. A fifth character would cut the last digit of the date.
  char rest[40];
  std::snprintf(rest, sizeof rest, "B ROMA  %4d    23    +12    01/02/1997", rating);
  return line + rest;
}

std::string database(const std::vector<std::pair<std::string, int>>& players) {
  std::string file = "Ultimo Torneo : X\r\n\r\n";
  for (const auto& [name, rating] : players) file += databaseLine(name, rating) + "\r\n";
  return file;
}

std::unique_ptr<NameList> namesFrom(const std::string& file) {
  palvio::testing::TempDir dir;
  dir.write("Palvio.DBA", file);
  platform::DataDir files(dir.path());
  auto names = std::make_unique<NameList>();
  session::loadNameDatabase(*names, files);
  return names;
}

TEST(Seeding, RatedEntrantsByRatingThenTheOthersInTheirOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> database;
    std::vector<std::string> entrants;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"by rating, the highest first",
       {{"ROSSI MARIO", 1500}, {"BIANCHI LUCA", 1800}, {"VERDI ANNA", 1650}},
       {"Rossi Mario", "Verdi Anna", "Bianchi Luca"},
       {2, 1, 0}},
      {"names not in the database last, in their order",
       {{"ROSSI MARIO", 1500}},
       {"Neri Ugo", "Rossi Mario", "Gialli Pia", "BYE"},
       {1, 0, 2, 3}},
      {"equal ratings keep their order",
       {{"ROSSI MARIO", 1500}, {"BIANCHI LUCA", 1500}},
       {"Bianchi Luca", "Rossi Mario"},
       {0, 1}},
      {"of two lines with one key the first counts",
       {{"ROSSI MARIO", 1200}, {"BIANCHI LUCA", 1500}, {"rossi mario", 1900}},
       {"Bianchi Luca", "Rossi Mario"},
       {0, 1}},
      {"a negative rating is still a rating",
       {{"ROSSI MARIO", -5}},
       {"Neri Ugo", "Rossi Mario"},
       {1, 0}},
      {"no database: the order stays", {}, {"Neri Ugo", "Rossi Mario"}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto names = namesFrom(database(c.database));
    auto state = newTournament();
    const auto slots = typedNames(c.entrants);
    std::copy(slots.begin(), slots.end(), state->roster.begin());
    if (c.entrants.back() == "BYE") state->roster[c.entrants.size() - 1] = core::byeEntrantName();
    EXPECT_EQ(ratingOrder(*state, *names, static_cast<int>(c.entrants.size())), c.order);
  }
}

// A team by the mean of the boards the database holds; a team with none of them last.
TEST(Seeding, TeamsByTheMeanOfTheirRatedBoards) {
  auto names = namesFrom(database({{"A1", 2000}, {"B1", 1700}, {"B2", 1700}, {"B3", 1700}}));
  auto state = newTournament(/*teamMode=*/true);
  const auto slots =
      typedNames({"Nessuno", "X1", "X2", "X3", "Alfa", "A1", "Y2", "Y3", "Beta", "B1", "B2", "B3"});
  std::copy(slots.begin(), slots.end(), state->roster.begin());
  // A team takes four slots, its name and three boards. Alfa's one rated board gives a mean of
  // 2000, Beta's three give 1700. Comparing sums, or dividing Alfa's 2000 by three, would put Beta
  // first.
  EXPECT_EQ(ratingOrder(*state, *names, 3), (std::vector<int>{1, 2, 0}));

  arrangeEntrants(*state, std::vector<int>{1, 2, 0});
  EXPECT_EQ(core::slotText(state->roster[4]).substr(0, 4), "Beta");
  EXPECT_EQ(core::slotText(state->roster[11]).substr(0, 2), "X3");
  // The inverse of {1, 2, 0} is {2, 0, 1}: Nessuno, moved to the third place, returns to the
  // first. Applying {1, 2, 0} twice would put Beta there instead.
  arrangeEntrants(*state, inverseOrder(std::vector<int>{1, 2, 0}));
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(state->roster[i], slots[i]) << i;
}

// Ctrl+R seeds the list at once and keeps it in Palvio1.Dat; pressed again it puts the
// entrants back in the order they were typed. Leaving saves the order on screen.
TEST(Seeding, CtrlRSeedsTheListAndPutsItBack) {
  EntryRig rig;
  rig.dir.write("Palvio.DBA", database({{"ROSSI MARIO", 1500}, {"VERDI ANNA", 1900}}));
  session::loadNameDatabase(rig.lookup.names, rig.files);
  const std::vector<std::string> typed = {"Neri Ugo", "Rossi Mario", "Verdi Anna", "Gialli Pia"};
  const std::vector<std::string> seeded = {"Verdi Anna", "Rossi Mario", "Neri Ugo", "Gialli Pia"};
  rig.setEntrants(typedNames(typed));
  rig.press("Enter").then([&] {
    EXPECT_EQ(rig.text(25, 2, 12), "^R - Rating");
    rig.press("CtrlR");
  });
  rig.then([&] {
    EXPECT_EQ(rig.listRow(1), "  1: Verdi Anna                    ");
    EXPECT_EQ(rig.listRow(3), "  3: Neri Ugo                      ");
    // Read while the screen is still open, so this save is the key's own and not the one made on
    // leaving.
    EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(typedNames(seeded)));
    rig.press("CtrlR");
  });
  rig.then([&] {
    EXPECT_EQ(rig.listRow(1), "  1: Neri Ugo                      ");
    EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(typedNames(typed)));
    rig.press({"CtrlR", "Esc"});
  });
  rig.run();
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(typedNames(seeded)));
}

// Once a round file names the entrants by their places, the list keeps its order.
TEST(Seeding, NoSeedingWhileARoundFileExists) {
  EntryRig rig;
  rig.dir.write("Palvio.DBA", database({{"VERDI ANNA", 1900}}));
  session::loadNameDatabase(rig.lookup.names, rig.files);
  rig.setEntrants(typedNames({"Neri Ugo", "Verdi Anna"}));
  rig.state->lastRound = 1;
  rig.press("Enter").then([&] {
    EXPECT_NE(rig.text(25, 2, 12), "^R - Rating");
    // With 1900 Verdi Anna would move to the first place if the key worked, so Neri Ugo still in
    // slot 0 shows that it did nothing.
    rig.press({"CtrlR", "Esc"});
  });
  rig.run();
  EXPECT_EQ(core::slotText(rig.state->roster[0]).substr(0, 8), "Neri Ugo");
}

}  // namespace
}  // namespace palvio::registration
