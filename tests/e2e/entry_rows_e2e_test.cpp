// The entrant list's guarded rows through the real binary: the BYE row of a played
// tournament that the director types on, and a look-up that finds nothing and a blank row
// between names on leaving. The files are checked byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/results_journey.h"

namespace palvio::e2e {
namespace {

class EntryRowsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  palvio::testing::TempDir dir_;
};

// List row `row` (1..17) reads `text` and nothing more across the list window.
bool listRowShows(Journey& director, int row, const std::string& text) {
  std::string inside = text;
  inside.resize(40, ' ');
  const std::string frame = "\xE2\x95\x91";  // the window's side, UTF-8
  const std::vector<std::string> rows = director.session().captureText();
  const auto index = static_cast<std::size_t>(4 + row);
  return index < rows.size() && rows[index].find(frame + inside + frame) != std::string::npos;
}

bool cursorAt(Journey& director, int column, int row) {
  return director.session().query("#{cursor_x} #{cursor_y}") ==
         std::to_string(column - 1) + " " + std::to_string(row - 1);
}

// Eleven players and the BYE play round 1; back at round 0 the director goes down to the
// BYE's row 12 and types a late player's name there, then tries Ctrl+Y, Home, Ins,
// Backspace and Del on it. The row stays the BYE and nothing in the files moves.
TEST_F(EntryRowsEndToEnd, TheByeRowOfAPlayedTournamentCannotBeTypedOver) {
  Journey director(dir_.path(), {});
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  std::vector<std::string> names;
  for (int i = 1; i <= 11; ++i) names.push_back("Giocatore " + std::to_string(i));
  ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Torneo di Natale", names));
  ASSERT_NO_FATAL_FAILURE(director.pair(1));
  const std::string scores = "402440244024402440244024";
  ASSERT_NO_FATAL_FAILURE(director.enterResults(1, scores));
  const std::string roster = dir_.read("Palvio1.Dat");
  const std::string withdrawals = dir_.read("Palvio2.Dat");
  const std::string rating = dir_.read("Rating.TXT");
  const std::string results = dir_.read("Risult.TXT");
  ASSERT_EQ(withdrawals, std::string("\x01\x00\x00\x00\x0B\x00\x00\x00", 8));

  ASSERT_NO_FATAL_FAILURE(director.stepBack(0));
  director.choose(Journey::kEntry);
  ASSERT_TRUE(director.session().waitFor(" Nome Torneo ")) << director.screen();
  director.session().sendKeys({"Enter"});
  ASSERT_TRUE(director.session().waitFor(" Database Giocatori ")) << director.screen();
  director.session().sendKeys(std::vector<std::string>(11, "Down"));
  ASSERT_TRUE(waitUntil([&] { return cursorAt(director, 9, 17); })) << director.screen();

  director.session().sendText("Ritardatario Luigi");
  director.session().sendKeys({"C-y", "Home", "IC", "Right", "BSpace", "DC", "Up"});
  ASSERT_TRUE(waitUntil([&] { return director.session().query("#{cursor_y}") == "15"; }))
      << director.screen();
  EXPECT_TRUE(listRowShows(director, 12, " 12: **-B-Y-E-**")) << director.screen();
  EXPECT_TRUE(listRowShows(director, 11, " 11: Giocatore 11")) << director.screen();

  director.session().sendKeys({"Escape"});
  ASSERT_TRUE(waitUntil([&] { return !director.shows("Nome Torneo"); })) << director.screen();
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(0));
  EXPECT_EQ(dir_.read("Palvio1.Dat"), roster);
  EXPECT_EQ(dir_.read("Palvio2.Dat"), withdrawals);

  // Round 1 entered again gives the same reports: the BYE is still nobody's opponent.
  ASSERT_NO_FATAL_FAILURE(director.stepForward(1));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(1, scores));
  EXPECT_EQ(dir_.read("Rating.TXT"), rating);
  EXPECT_EQ(dir_.read("Risult.TXT"), results);
  EXPECT_EQ(dir_.read("Palvio2.Dat"), withdrawals);
  ASSERT_NO_FATAL_FAILURE(director.leave());
}

// Home and Ins with nothing matching keep the letters typed; a row emptied between two names
// stops ESC with the notice "Riga 2 vuota!!" and the cursor on that row until it has a name.
TEST_F(EntryRowsEndToEnd, ALookupWithNoMatchKeepsTheNameAndABlankRowIsNeverSaved) {
  dir_.write("Palvio.DBA",
             "Ultimo Torneo : Open di Roma\r\n\r\n"
             "ROSSI MARIO           B ROMA  1050    23    +12    01/02/1997\r\n");
  Journey director(dir_.path(), {});
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  director.choose(Journey::kEntry);
  ASSERT_TRUE(director.session().waitFor(" Nome Torneo ")) << director.screen();
  director.session().sendText("Prova");
  director.session().sendKeys({"Enter"});
  ASSERT_TRUE(director.session().waitFor(" Database Giocatori ")) << director.screen();

  director.session().sendText("Zeta");
  director.session().sendKeys({"Home", "IC"});
  director.session().sendText(" Bruno");
  ASSERT_TRUE(waitUntil([&] { return listRowShows(director, 1, "  1: Zeta Bruno"); }))
      << director.screen();
  director.session().sendKeys({"Enter"});
  director.session().sendText("ro");
  ASSERT_TRUE(director.session().waitFor("ROSSI MARIO           B ROMA ")) << director.screen();
  director.session().sendKeys({"IC", "Enter"});
  director.session().sendText("Verdi Anna");
  director.session().sendKeys({"Enter", "Up", "Up"});
  director.session().sendKeys(std::vector<std::string>(29, "DC"));
  ASSERT_TRUE(waitUntil([&] { return listRowShows(director, 2, "  2: "); })) << director.screen();
  ASSERT_TRUE(cursorAt(director, 9, 7)) << director.screen();

  director.session().sendKeys({"Escape"});
  ASSERT_TRUE(director.session().waitFor("Riga 2 vuota!!")) << director.screen();
  EXPECT_FALSE(dir_.exists("Palvio2.Dat"));
  director.session().sendKeys({"Enter"});
  ASSERT_TRUE(waitUntil([&] { return !director.shows("Riga 2 vuota!!"); })) << director.screen();
  ASSERT_TRUE(director.shows(" Database Giocatori ")) << director.screen();
  ASSERT_TRUE(cursorAt(director, 9, 7)) << director.screen();

  director.session().sendText("Bianchi Luca");
  ASSERT_TRUE(waitUntil([&] { return listRowShows(director, 2, "  2: Bianchi Luca"); }))
      << director.screen();
  director.session().sendKeys({"Escape"});
  ASSERT_TRUE(waitUntil([&] { return !director.shows("Nome Torneo"); })) << director.screen();
  std::string roster =
      palvio::testing::rosterBytes("Prova", {"Zeta Bruno", "Bianchi Luca", "Verdi Anna"});
  roster += "**-B-Y-E-**" + std::string(18, ' ') + std::string(2, '\0');
  EXPECT_EQ(dir_.read("Palvio1.Dat"), roster);
  EXPECT_EQ(dir_.read("Palvio2.Dat"), std::string("\x01\x00\x00\x00\x03\x00\x00\x00", 8));
  ASSERT_NO_FATAL_FAILURE(director.leave());
}

}  // namespace
}  // namespace palvio::e2e
