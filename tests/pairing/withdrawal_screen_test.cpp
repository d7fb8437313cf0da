// The withdrawal screen: the list, the cursor and its scrolling, the entrants that cannot be
// chosen, the confirmation, and what a confirmed withdrawal leaves in the files and the
// ranking.
#include "screens/pairing/withdrawal_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/file_faults.h"
#include "screen_rig.h"
#include "session/withdrawal.h"

namespace palvio::pairing {
namespace {

using platform::makeAttr;
using namespace testing;

// The background alone tells the two kinds of row apart, so `cursorRow` can find the cursor from
// the attribute of a row's first cell.
const std::uint8_t kCursorRow = makeAttr(platform::kYellow, platform::kGreen);
const std::uint8_t kOtherRow = makeAttr(platform::kYellow, platform::kBlue);

void run(ScreenRig& rig) {
  session::withdrawEntrant(rig.console, *rig.state, rig.files);
}

// Row `row` (1..17) of the list: the number and the 29 visible characters of the name.
std::string listRow(const View& view, int row) {
  return palvio::testing::textOf(view, 11, 5 + row, 34);
}

// Builds what `listRow` should read: "%3d: " gives 5 characters for numbers up to 999, then the
// name, padded or cut to 34. Entrant 1 gives "  1: Rossi Mario" and 18 spaces.
std::string entrantLine(int number, const std::string& name) {
  char text[8];
  std::snprintf(text, sizeof text, "%3d: ", number);
  std::string line = text + name;
  line.resize(34, ' ');
  return line;
}

// The row of the cursor: the one on green.
int cursorRow(const View& view) {
  // 0 means no row is on green and -1 more than one, so comparing the result with a row number
  // also proves that the cursor is on that row alone.
  int found = 0;
  for (int row = 1; row <= screens::kWithdrawalRows; ++row)
    if (palvio::testing::cellOf(view, 11, 5 + row).attr == kCursorRow)
      found = found == 0 ? row : -1;
  return found;
}

// Seven players make an odd field, so the BYE becomes entrant 7, shown on the list as number 8.
const std::vector<std::string> kSeven = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo",
                                         "Gialli Rosa", "Blu Marco",    "Viola Sara"};

// The list over the main menu, the bye entry last.
constexpr std::string_view kSevenAndTheBye = R"(




         ╔═══════════════════ Selezione Ritirato ════════════════════╗
         ║  1: Rossi Mario                                           ║
         ║  2: Bianchi Luca                                          ║
         ║  3: Verdi Anna                                            ║
         ║  4: Neri Paolo                                            ║
         ║  5: Gialli Rosa                                           ║
         ║  6: Blu Marco                                             ║
         ║  7: Viola Sara                                            ║
         ║  8: **-B-Y-E-**                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ╚═══════════════════════════════════════════════════════════╝
           ╚═══════════════════════════════════════════════════════╝
                RETURN - Conferma
)";
// The box covers list rows 5 to 10 from column 25 on, and the rest of the list stays visible
// around it. As with the picture above, the text begins with a line break, which the tests drop
// with `substr(1)`.
constexpr std::string_view kConfirmation = R"(




         ╔═══════════════════ Selezione Ritirato ════════════════════╗
         ║  1: Rossi Mario                                           ║
         ║  2: Bianchi Luca                                          ║
         ║  3: Verdi Anna                                            ║
         ║  4: Neri Paolo                                            ║
         ║  5: Gialli Ro╔═════════ ATTENZIONE ═════════╗             ║
         ║  6: Blu Marco║                              ║             ║
         ║  7: Viola Sar║   Il Giocatore Selezionato   ║             ║
         ║  8: **-B-Y-E-║   è esatto ? (S/N)           ║             ║
         ║              ║                              ║             ║
         ║              ╚══════════════════════════════╝             ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ║                                                           ║
         ╚═══════════════════════════════════════════════════════════╝
           ╚═══════════════════════════════════════════════════════╝
                RETURN - Conferma
)";

TEST(WithdrawalScreen, ConfirmedWithdrawalIsSavedAndRanksLast) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven, 2);  // players 0..6, the bye entry 7
  // Entrant 6 starts in first place, so that its move to the end shows in the ranking.
  const std::vector<int> ranking = {6, 0, 1, 2, 3, 4, 5, 7};
  for (std::size_t i = 0; i < ranking.size(); ++i)
    rig.state->ranking[i].entrant = static_cast<std::int16_t>(ranking[i]);
  const View before = wholeScreen(rig.screen);
  // Seven presses in one step take the cursor from row 1 to row 8 and give a single view.
  rig.terminal.step(std::vector<std::string>(7, "Down"));
  rig.terminal.step({"Enter"});  // the bye entry: nothing
  rig.terminal.step({"Up", "Enter"});
  rig.terminal.step({"N"});
  // N went back to the list with the cursor still on row 7, so ENTER alone asks about the same
  // player again.
  rig.terminal.step({"Enter"});
  rig.terminal.step({"S"});
  run(rig);

  const auto& views = rig.views();
  // View i is the screen just before step i: the opening, the cursor on the BYE, the same after
  // ENTER, the question, the list after N, and the question again.
  ASSERT_EQ(views.size(), 6u);
  const View& opening = views[0];
  EXPECT_EQ(palvio::testing::screenText(opening), kSevenAndTheBye.substr(1));
  EXPECT_EQ(cursorRow(opening), 1);
  EXPECT_EQ(palvio::testing::cellOf(opening, 11, 7).attr, kOtherRow);
  // On the bottom line the key's name, which begins in column 17, is red; the dash in column 24
  // and what follows it are black.
  EXPECT_EQ(palvio::testing::cellOf(opening, 17, 25).attr,
            makeAttr(platform::kRed, platform::kLightGray));
  EXPECT_EQ(palvio::testing::cellOf(opening, 24, 25).attr,
            makeAttr(platform::kBlack, platform::kLightGray));

  EXPECT_EQ(cursorRow(views[1]), 8);
  EXPECT_EQ(views[2], views[1]) << "ENTER on the bye entry does nothing";
  const View& question = views[3];
  EXPECT_EQ(palvio::testing::screenText(question), kConfirmation.substr(1));
  EXPECT_EQ(palvio::testing::cellOf(question, 29, 12).attr,
            makeAttr(platform::kWhite, platform::kBlack));
  EXPECT_EQ(cursorRow(views[4]), 7) << "N keeps the cursor";
  EXPECT_FALSE(rowHas(views[4], 10, "ATTENZIONE"));

  // Round 2 is confirmed, so the player is out from round 3; the BYE's entry stays first in the
  // file.
  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), palvio::testing::withdrawalFile(2, {{7, 0}, {6, 3}}));
  ASSERT_EQ(rig.state->withdrawals.count, 2);
  EXPECT_EQ(rig.state->withdrawals.entries[1].entrant, 6);
  EXPECT_EQ(rig.state->withdrawals.entries[1].fromRound, 3);
  std::vector<int> order;
  for (int i = 0; i < 8; ++i)
    order.push_back(rig.state->ranking[static_cast<std::size_t>(i)].entrant);
  // Entrants 0 to 5 each move up one place, and entrant 6 lands just ahead of the BYE, whose older
  // entry keeps it last.
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // The screen underneath must come back as it was; the bottom line is left out of the comparison.
  EXPECT_EQ(aboveStatusLine(wholeScreen(rig.screen)), aboveStatusLine(before));
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(WithdrawalScreen, EscapeLeavesFromTheListOrTheConfirmationWithNothingChanged) {
  // In the second case x answers neither yes nor no and is ignored, so the Esc after it still
  // meets the open question.
  for (const std::vector<std::vector<std::string>>& steps :
       {std::vector<std::vector<std::string>>{{"Esc"}},
        std::vector<std::vector<std::string>>{{"Down", "Enter"}, {"x", "Esc"}}}) {
    ScreenRig rig;
    seatPlayers(*rig.state, kSeven, 2);
    const core::TournamentState stateBefore = *rig.state;
    const View before = wholeScreen(rig.screen);
    for (const auto& step : steps) rig.terminal.step(step);
    run(rig);
    // As many views as steps: Esc at the question ends the selection at once, without a further
    // wait at the list.
    EXPECT_EQ(rig.views().size(), steps.size());
    EXPECT_TRUE(*rig.state == stateBefore);
    EXPECT_FALSE(rig.dir.exists("Palvio2.Dat"));
    EXPECT_EQ(aboveStatusLine(wholeScreen(rig.screen)), aboveStatusLine(before));
    EXPECT_EQ(rig.console.windows.size(), 1u);
  }
}

TEST(WithdrawalScreen, HelpOpensOverTheListAndGivesItBack) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven, 2);
  rig.terminal.step({"Down"});
  rig.terminal.step({"F1"});
  // This Esc closes only the help; the next one leaves the list.
  rig.terminal.step({"Esc"});
  rig.terminal.step({"Esc"});
  run(rig);

  ASSERT_EQ(rig.views().size(), 4u);
  EXPECT_TRUE(rowHas(rig.views()[2], 5, "- Selezione di un ritirato -"));
  EXPECT_EQ(cursorRow(rig.views()[3]), 2);
  // View 1 is the list before F1 and view 3 the list after the help, so any cell not restored
  // would show here.
  EXPECT_EQ(rig.views()[3], rig.views()[1]);
}

TEST(WithdrawalScreen, TwentyEntrantsScrollByOneAtTheEdges) {
  ScreenRig rig;
  seatPlayers(*rig.state, playerNames(20), 1);
  struct Move {
    std::size_t presses;
    const char* key;
    int top;  // entrant on the first row, 0-based
    int cur;  // cursor row, 1-based
  };
  // With 20 entrants on 17 rows the first row can show entrant 3 at most (20 - 17). The cursor
  // moves inside the window first and the list scrolls only when it is on an edge row; at either
  // end of the list a further press changes nothing.
  const std::vector<Move> moves = {
      {1, "Up", 0, 1},    {16, "Down", 0, 17}, {1, "Down", 1, 17}, {2, "Down", 3, 17},
      {1, "Down", 3, 17}, {16, "Up", 3, 1},    {1, "Up", 2, 1},
  };
  // All presses of a move go into one step, so each move has exactly one view, the one after the
  // opening's.
  for (const Move& move : moves)
    rig.terminal.step(std::vector<std::string>(move.presses, move.key));
  rig.terminal.step({"Esc"});
  run(rig);

  ASSERT_EQ(rig.views().size(), moves.size() + 1);
  for (std::size_t m = 0; m < moves.size(); ++m) {
    const View& view = rig.views()[m + 1];
    EXPECT_EQ(cursorRow(view), moves[m].cur) << "after move " << m;
    for (int row = 1; row <= screens::kWithdrawalRows; ++row) {
      // With the top at 3, row 17 is entrant 3 + 17 - 1 = 19, shown as number 20.
      const int entrant = moves[m].top + row - 1;
      EXPECT_EQ(listRow(view, row),
                entrantLine(entrant + 1, "Giocatore numero " + std::to_string(entrant + 1)))
          << "after move " << m << ", row " << row;
    }
  }
}

TEST(WithdrawalScreen, FullListShowsTheNoticeAndTheSelectionGoesOn) {
  ScreenRig rig;
  seatPlayers(*rig.state, playerNames(120), 2);
  // The entries start at entrant 20, so entrant 0, under the cursor when the list opens, is not
  // withdrawn and ENTER asks for a new entry.
  for (int i = 0; i < core::kMaxWithdrawals; ++i)
    rig.state->withdrawals.entries[static_cast<std::size_t>(i)] = {
        static_cast<std::int16_t>(20 + i), 2};
  rig.state->withdrawals.count = core::kMaxWithdrawals;
  const core::TournamentState stateBefore = *rig.state;
  rig.terminal.step({"Enter"});
  rig.terminal.step({"x"});
  rig.terminal.step({"Esc"});
  run(rig);

  ASSERT_EQ(rig.views().size(), 3u);
  EXPECT_TRUE(rowHas(rig.views()[1], 12, "Limite di 99 ritiri!!"));
  // Any key, here x, closes the notice in place of the question and gives back the same list.
  EXPECT_EQ(rig.views()[2], rig.views()[0]);
  EXPECT_TRUE(*rig.state == stateBefore);
  EXPECT_FALSE(rig.dir.exists("Palvio2.Dat"));
}

TEST(WithdrawalScreen, WithdrawalThatCannotBeSavedIsNotMade) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven, 2);
  // An earlier file with only the BYE's entry, so the test can tell a file left alone from one cut
  // short or replaced.
  rig.dir.write("Palvio2.Dat", palvio::testing::withdrawalFile(1, {{7, 0}}));
  const core::TournamentState stateBefore = *rig.state;
  // Makes work on this one file fail with an input/output error; the names of other files are not
  // affected.
  palvio::testing::FailOnName fault("Palvio2.Dat", EIO);
  rig.files.setFaultInjector(&fault);
  rig.terminal.step({"Enter"});
  rig.terminal.step({"S"});
  rig.terminal.step({"Esc"});
  run(rig);

  ASSERT_EQ(rig.views().size(), 3u) << "the list stays open";
  // After the failed save the list is drawn as at the opening, and it takes the last Esc to leave
  // it.
  EXPECT_EQ(rig.views()[2], rig.views()[0]);
  // Neither the list in memory nor the ranking may run ahead of the file, so a failed save has to
  // leave the whole state as it was.
  EXPECT_TRUE(*rig.state == stateBefore);
  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), palvio::testing::withdrawalFile(1, {{7, 0}}));
}

}  // namespace
}  // namespace palvio::pairing
