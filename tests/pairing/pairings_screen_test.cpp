// The list of a paired round: pages, scrolling, the board order of a team round, help and
// printing from the list.
#include "pairing/pairings_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pairing/pairings_printout.h"
#include "screen_rig.h"

namespace palvio::pairing {
namespace {

using palvio::testing::game;
using namespace testing;

// The round's window as pairNextRound leaves it open for the list.
struct ListRig {
  ListRig() { console::openWindow(rig.console, 2, 3, 78, 24, "Accoppiamenti", platform::kBlue); }
  void show() { showPairings(rig.console, *rig.state, *rig.printer); }
  ScreenRig rig;
};

// Pair i (0-based) of entrants 2i and 2i + 1.
void pairInOrder(core::TournamentState& state) {
  for (int i = 0; i < state.entrantCount / 2; ++i)
    state.pairings[static_cast<std::size_t>(i)] = game(2 * i, 2 * i + 1);
}

TEST(PairingsScreen, TwentyPairsScrollOnePairAtATimeUntilTheLastIsOnTheLastRow) {
  ListRig list;
  core::TournamentState& state = *list.rig.state;
  seatPlayers(state, playerNames(40), 1);
  // A name that ends early (a damaged slot) must still cover the longer one before it.
  state.roster[18].text.fill('\0');
  state.roster[18].text[0] = 'B';
  state.roster[18].text[1] = 'o';
  pairInOrder(state);
  list.rig.keys.step({"Up"});
  for (int k = 0; k < 12; ++k) list.rig.keys.step({"Down"});
  list.rig.keys.step({"Up"});
  list.rig.keys.step({"Esc"});
  list.show();

  const std::vector<int> expectedTop = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 10};
  ASSERT_EQ(list.rig.views().size(), expectedTop.size());
  for (std::size_t v = 0; v < expectedTop.size(); ++v) {
    const View& view = list.rig.views()[v];
    for (int i = 0; i < kPairsPerPage; ++i) {
      const int pair = expectedTop[v] + i;
      const int row = 5 + 2 * i;
      const std::string black =
          pair == 9 ? "Bo" : "Giocatore numero " + std::to_string(2 * pair + 1);
      EXPECT_EQ(session::testing::textOf(view, 4, row, 29), shown(black)) << "view " << v << " row " << row;
      EXPECT_EQ(session::testing::textOf(view, 48, row, 29),
                shown("Giocatore numero " + std::to_string(2 * pair + 2)))
          << "view " << v << " row " << row;
    }
    EXPECT_EQ(session::testing::textOf(view, 4, 23, 29), std::string(29, '\0')) << "no tenth pair";
  }
}

TEST(PairingsScreen, TeamPairsShowTheirThreeBoardsSecondTeamFirstOnBoardTwo) {
  ListRig list;
  seatTeams(*list.rig.state, 8);
  pairInOrder(*list.rig.state);
  list.rig.keys.step({"Down"});
  list.rig.keys.step({"Esc"});
  list.show();

  ASSERT_EQ(list.rig.views().size(), 2u);
  for (const View& view : list.rig.views()) {
    for (int i = 0; i < 4; ++i) {
      const std::string a(1, static_cast<char>('A' + 2 * i));
      const std::string b(1, static_cast<char>('A' + 2 * i + 1));
      const std::vector<std::pair<std::string, std::string>> boards = {
          {a + "1", b + "1"}, {b + "2", a + "2"}, {a + "3", b + "3"}};
      for (std::size_t board = 0; board < boards.size(); ++board) {
        const int row = 5 + 4 * i + static_cast<int>(board);
        EXPECT_EQ(session::testing::textOf(view, 4, row, 29), shown("Giocatore " + boards[board].first)) << row;
        EXPECT_EQ(session::testing::textOf(view, 37, row, 6), "Versus") << row;
        EXPECT_EQ(session::testing::textOf(view, 48, row, 29), shown("Giocatore " + boards[board].second)) << row;
      }
    }
    for (int row = 4; row <= 23; ++row)
      EXPECT_FALSE(rowHas(view, row, "Squadra")) << "team names are not listed, row " << row;
  }
  EXPECT_EQ(list.rig.views()[1], list.rig.views()[0]) << "four pairs of teams fit one page";
}

TEST(PairingsScreen, FullTeamPageKeepsItsPlaceAndScrollsToTheLastPair) {
  ListRig list;
  seatTeams(*list.rig.state, 12);
  pairInOrder(*list.rig.state);
  for (int k = 0; k < 2; ++k) list.rig.keys.step({"Down"});
  list.rig.keys.step({"Esc"});
  list.show();

  const std::vector<int> expectedTop = {0, 1, 1};
  ASSERT_EQ(list.rig.views().size(), expectedTop.size());
  for (std::size_t v = 0; v < expectedTop.size(); ++v) {
    const View& view = list.rig.views()[v];
    // The last board of the fifth pair ends short of the window's edge: nothing scrolled.
    EXPECT_EQ(session::testing::textOf(view, 3, 4, 75), std::string(75, '\0')) << "view " << v;
    const std::string first(1, static_cast<char>('A' + 2 * expectedTop[v]));
    const std::string last(1, static_cast<char>('A' + 2 * (expectedTop[v] + 4) + 1));
    EXPECT_EQ(session::testing::textOf(view, 4, 5, 29), shown("Giocatore " + first + "1")) << "view " << v;
    EXPECT_EQ(session::testing::textOf(view, 48, 23, 29), shown("Giocatore " + last + "3")) << "view " << v;
  }
}

TEST(PairingsScreen, HelpOpensOverTheListAndGivesItBack) {
  ListRig list;
  seatPlayers(list.rig.state.operator*(), playerNames(4), 1);
  pairInOrder(*list.rig.state);
  list.rig.keys.step({"F1"});
  list.rig.keys.step({"Esc"});
  list.rig.keys.step({"Esc"});
  list.show();

  ASSERT_EQ(list.rig.views().size(), 3u);
  EXPECT_TRUE(rowHas(list.rig.views()[1], 5, "- Visualizzazione degli accoppiamenti -"));
  EXPECT_EQ(list.rig.views()[2], list.rig.views()[0]);
}

TEST(PairingsScreen, PrintsOnSEitherCaseOrSaysThePrinterIsNotReady) {
  {
    ListRig list;
    seatPlayers(*list.rig.state, playerNames(4), 1);
    pairInOrder(*list.rig.state);
    list.rig.keys.step({"S"});
    list.rig.keys.step({"Del"});  // scan code 83, the code of "S": no printout
    list.rig.keys.step({"s"});
    list.rig.keys.step({"Esc"});
    list.show();
    const std::string printout = pairingsPrintout(*list.rig.state);
    EXPECT_EQ(list.rig.printed(), printout + printout);
  }
  {
    ListRig list;
    list.rig.usePrinter("none");
    seatPlayers(*list.rig.state, playerNames(4), 1);
    pairInOrder(*list.rig.state);
    list.rig.keys.step({"S"});
    list.rig.keys.step({"x"});
    list.rig.keys.step({"Esc"});
    list.show();
    ASSERT_EQ(list.rig.views().size(), 3u);
    EXPECT_TRUE(rowHas(list.rig.views()[1], 12, "Stampante non Pronta!!"));
    EXPECT_TRUE(rowHas(list.rig.views()[1], 10, " ERRORE "));
    EXPECT_EQ(list.rig.views()[2], list.rig.views()[0]) << "the list stays open";
    EXPECT_FALSE(list.rig.printerDir.exists("printer.out"));
  }
}

}  // namespace
}  // namespace palvio::pairing
