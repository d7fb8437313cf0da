// The withdrawal screen: the list, the cursor and its scrolling, the entrants that cannot be
// chosen, the confirmation, and what a confirmed withdrawal leaves in the files and the
// ranking.
#include "pairing/withdrawal_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/file_faults.h"
#include "screen_rig.h"

namespace palvio::pairing {
namespace {

using platform::makeAttr;
using namespace testing;

const std::uint8_t kCursorRow = makeAttr(platform::kYellow, platform::kGreen);
const std::uint8_t kOtherRow = makeAttr(platform::kYellow, platform::kBlue);

void run(ScreenRig& rig) {
  withdrawEntrant(rig.console, *rig.state, rig.files);
}

// Row `row` (1..17) of the list: the number and the 29 visible characters of the name.
std::string listRow(const View& view, int row) {
  return session::testing::textOf(view, 11, 5 + row, 34);
}

std::string entrantLine(int number, const std::string& name) {
  char text[8];
  std::snprintf(text, sizeof text, "%3d: ", number);
  std::string line = text + name;
  line.resize(34, ' ');
  return line;
}

// The row of the cursor: the one on green.
int cursorRow(const View& view) {
  int found = 0;
  for (int row = 1; row <= kWithdrawalRows; ++row)
    if (session::testing::cellOf(view, 11, 5 + row).attr == kCursorRow) found = found == 0 ? row : -1;
  return found;
}

const std::vector<std::string> kSeven = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo",
                                         "Gialli Rosa", "Blu Marco",    "Viola Sara"};

TEST(WithdrawalScreen, ConfirmedWithdrawalIsSavedAndRanksLast) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven, 2);  // players 0..6, the bye entry 7
  const std::vector<int> ranking = {6, 0, 1, 2, 3, 4, 5, 7};
  for (std::size_t i = 0; i < ranking.size(); ++i)
    rig.state->ranking[i].entrant = static_cast<std::int16_t>(ranking[i]);
  const View before = wholeScreen(rig.screen);
  rig.keys.step(std::vector<std::string>(7, "Down"));
  rig.keys.step({"Enter"});  // the bye entry: nothing
  rig.keys.step({"Up", "Enter"});
  rig.keys.step({"N"});
  rig.keys.step({"Enter"});
  rig.keys.step({"S"});
  run(rig);

  const auto& views = rig.views();
  ASSERT_EQ(views.size(), 6u);
  const View& opening = views[0];
  EXPECT_TRUE(rowHas(opening, 5, " Selezione Ritirato "));
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(listRow(opening, i + 1), entrantLine(i + 1, kSeven[static_cast<std::size_t>(i)]));
  EXPECT_EQ(listRow(opening, 8), entrantLine(8, "**-B-Y-E-**"));
  EXPECT_EQ(cursorRow(opening), 1);
  EXPECT_EQ(session::testing::cellOf(opening, 11, 7).attr, kOtherRow);
  EXPECT_EQ(session::testing::textOf(opening, 17, 25, 17), "RETURN - Conferma");
  EXPECT_EQ(session::testing::cellOf(opening, 17, 25).attr, makeAttr(platform::kRed, platform::kLightGray));
  EXPECT_EQ(session::testing::cellOf(opening, 24, 25).attr, makeAttr(platform::kBlack, platform::kLightGray));

  EXPECT_EQ(cursorRow(views[1]), 8);
  EXPECT_EQ(views[2], views[1]) << "ENTER on the bye entry does nothing";
  const View& question = views[3];
  EXPECT_TRUE(rowHas(question, 10, " ATTENZIONE "));
  EXPECT_EQ(session::testing::textOf(question, 29, 12, 24), "Il Giocatore Selezionato");
  EXPECT_EQ(session::testing::textOf(question, 29, 13, 16), "\x8A esatto ? (S/N)");
  EXPECT_EQ(session::testing::cellOf(question, 29, 12).attr, makeAttr(platform::kWhite, platform::kBlack));
  EXPECT_EQ(cursorRow(views[4]), 7) << "N keeps the cursor";
  EXPECT_FALSE(rowHas(views[4], 10, "ATTENZIONE"));

  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), palvio::testing::withdrawalFile(2, {{7, 0}, {6, 3}}));
  ASSERT_EQ(rig.state->withdrawals.count, 2);
  EXPECT_EQ(rig.state->withdrawals.entries[1].entrant, 6);
  EXPECT_EQ(rig.state->withdrawals.entries[1].fromRound, 3);
  std::vector<int> order;
  for (int i = 0; i < 8; ++i)
    order.push_back(rig.state->ranking[static_cast<std::size_t>(i)].entrant);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(aboveStatusLine(wholeScreen(rig.screen)), aboveStatusLine(before));
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(WithdrawalScreen, EscapeLeavesFromTheListOrTheConfirmationWithNothingChanged) {
  for (const std::vector<std::vector<std::string>>& steps :
       {std::vector<std::vector<std::string>>{{"Esc"}},
        std::vector<std::vector<std::string>>{{"Down", "Enter"}, {"x", "Esc"}}}) {
    ScreenRig rig;
    seatPlayers(*rig.state, kSeven, 2);
    const std::string stateBefore = tournamentBytes(*rig.state);
    const View before = wholeScreen(rig.screen);
    for (const auto& step : steps) rig.keys.step(step);
    run(rig);
    EXPECT_EQ(rig.views().size(), steps.size());
    EXPECT_EQ(tournamentBytes(*rig.state), stateBefore);
    EXPECT_FALSE(rig.dir.exists("Palvio2.Dat"));
    EXPECT_EQ(aboveStatusLine(wholeScreen(rig.screen)), aboveStatusLine(before));
    EXPECT_EQ(rig.console.windows.size(), 1u);
  }
}

TEST(WithdrawalScreen, HelpOpensOverTheListAndGivesItBack) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven, 2);
  rig.keys.step({"Down"});
  rig.keys.step({"F1"});
  rig.keys.step({"Esc"});
  rig.keys.step({"Esc"});
  run(rig);

  ASSERT_EQ(rig.views().size(), 4u);
  EXPECT_TRUE(rowHas(rig.views()[2], 5, "- Selezione di un ritirato -"));
  EXPECT_EQ(cursorRow(rig.views()[3]), 2);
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
  const std::vector<Move> moves = {
      {1, "Up", 0, 1},    {16, "Down", 0, 17}, {1, "Down", 1, 17}, {2, "Down", 3, 17},
      {1, "Down", 3, 17}, {16, "Up", 3, 1},    {1, "Up", 2, 1},
  };
  for (const Move& move : moves) rig.keys.step(std::vector<std::string>(move.presses, move.key));
  rig.keys.step({"Esc"});
  run(rig);

  ASSERT_EQ(rig.views().size(), moves.size() + 1);
  for (std::size_t m = 0; m < moves.size(); ++m) {
    const View& view = rig.views()[m + 1];
    EXPECT_EQ(cursorRow(view), moves[m].cur) << "after move " << m;
    for (int row = 1; row <= kWithdrawalRows; ++row) {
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
  for (int i = 0; i < core::kMaxWithdrawals; ++i)
    rig.state->withdrawals.entries[static_cast<std::size_t>(i)] = {
        static_cast<std::int16_t>(20 + i), 2};
  rig.state->withdrawals.count = core::kMaxWithdrawals;
  const std::string stateBefore = tournamentBytes(*rig.state);
  rig.keys.step({"Enter"});
  rig.keys.step({"x"});
  rig.keys.step({"Esc"});
  run(rig);

  ASSERT_EQ(rig.views().size(), 3u);
  EXPECT_TRUE(rowHas(rig.views()[1], 12, "Limite di 99 ritiri!!"));
  EXPECT_EQ(rig.views()[2], rig.views()[0]);
  EXPECT_EQ(tournamentBytes(*rig.state), stateBefore);
  EXPECT_FALSE(rig.dir.exists("Palvio2.Dat"));
}

TEST(WithdrawalScreen, WithdrawalThatCannotBeSavedIsNotMade) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven, 2);
  rig.dir.write("Palvio2.Dat", palvio::testing::withdrawalFile(1, {{7, 0}}));
  const std::string stateBefore = tournamentBytes(*rig.state);
  palvio::testing::FailOnName fault("Palvio2.Dat", EIO);
  rig.files.setFaultInjector(&fault);
  rig.keys.step({"Enter"});
  rig.keys.step({"S"});
  rig.keys.step({"Esc"});
  run(rig);

  ASSERT_EQ(rig.views().size(), 3u) << "the list stays open";
  EXPECT_EQ(rig.views()[2], rig.views()[0]);
  EXPECT_EQ(tournamentBytes(*rig.state), stateBefore);
  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), palvio::testing::withdrawalFile(1, {{7, 0}}));
}

}  // namespace
}  // namespace palvio::pairing
