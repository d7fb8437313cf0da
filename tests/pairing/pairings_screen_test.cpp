// The list of a paired round: pages, scrolling, the board order of a team round, help and
// printing from the list.
#include "screens/pairing/pairings_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "pairing/pairings_printout.h"
#include "screen_rig.h"

namespace palvio::pairing {
namespace {

using palvio::testing::game;
using namespace testing;

// The round's window as pairNextRound leaves it open for the list.
struct ListRig {
  // The window must be open before show() is called. The rig member is already built when this
  // body runs, although it is declared last.
  ListRig() { console::openWindow(rig.console, 2, 3, 78, 24, "Accoppiamenti", platform::kBlue); }
  // Runs until the queued keys close the list, so a test queues them all, ending with Esc, before
  // calling it. The rig keeps one view for each key, taken before that key acts.
  void show() { screens::showPairings(rig.console, *rig.state, *rig.printer); }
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
  // Entrant 18 is black in pair 9, so the rows for that pair below expect "Bo" in place of
  // "Giocatore numero 19".
  state.roster[18].text[0] = 'B';
  state.roster[18].text[1] = 'o';
  pairInOrder(state);
  list.rig.terminal.step({"Up"});
  for (int k = 0; k < 12; ++k) list.rig.terminal.step({"Down"});
  list.rig.terminal.step({"Up"});
  list.rig.terminal.step({"Esc"});
  list.show();

  // The top pair in each view. Nine of the twenty pairs fit, so the top stops at 11, where pairs
  // 11 to 19 are shown. Up at the start does nothing, eleven Downs reach 11, the twelfth does
  // nothing and the last Up goes back to 10: fifteen views for fifteen keys.
  const std::vector<int> expectedTop = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 10};
  ASSERT_EQ(list.rig.views().size(), expectedTop.size());
  for (std::size_t v = 0; v < expectedTop.size(); ++v) {
    const View& view = list.rig.views()[v];
    for (int i = 0; i < screens::kPairsPerPage; ++i) {
      const int pair = expectedTop[v] + i;
      // Pairs take every other row, so the nine stand on rows 5 to 21.
      const int row = 5 + 2 * i;
      const std::string black =
          pair == 9 ? "Bo" : "Giocatore numero " + std::to_string(2 * pair + 1);
      // The whole 29-column field is compared, so characters left behind by a longer name would
      // fail the test.
      EXPECT_EQ(palvio::testing::textOf(view, 4, row, 29), shown(black))
          << "view " << v << " row " << row;
      EXPECT_EQ(palvio::testing::textOf(view, 48, row, 29),
                shown("Giocatore numero " + std::to_string(2 * pair + 2)))
          << "view " << v << " row " << row;
    }
    // Row 23 is where a tenth pair would stand (5 + 2 * 9).
    EXPECT_EQ(palvio::testing::textOf(view, 4, 23, 29), std::string(29, '\0')) << "no tenth pair";
  }
}

// Board 2 of each pair is played with the second team's player in black; team names are not
// listed.
constexpr std::string_view kEightTeamsPaired = R"(
╔══════════════════════════════ Accoppiamenti ══════════════════════════════╗
║                                                                           ║
║ Giocatore A1                     Versus     Giocatore B1                  ║
║ Giocatore B2                     Versus     Giocatore A2                  ║
║ Giocatore A3                     Versus     Giocatore B3                  ║
║                                                                           ║
║ Giocatore C1                     Versus     Giocatore D1                  ║
║ Giocatore D2                     Versus     Giocatore C2                  ║
║ Giocatore C3                     Versus     Giocatore D3                  ║
║                                                                           ║
║ Giocatore E1                     Versus     Giocatore F1                  ║
║ Giocatore F2                     Versus     Giocatore E2                  ║
║ Giocatore E3                     Versus     Giocatore F3                  ║
║                                                                           ║
║ Giocatore G1                     Versus     Giocatore H1                  ║
║ Giocatore H2                     Versus     Giocatore G2                  ║
║ Giocatore G3                     Versus     Giocatore H3                  ║
║                                                                           ║
║                                                                           ║
║                                                                           ║
║                                                                           ║
╚═══════════════════════════════════════════════════════════════════════════╝
)";

TEST(PairingsScreen, TeamPairsShowTheirThreeBoardsSecondTeamFirstOnBoardTwo) {
  ListRig list;
  seatTeams(*list.rig.state, 8);
  pairInOrder(*list.rig.state);
  list.rig.terminal.step({"Down"});
  list.rig.terminal.step({"Esc"});
  list.show();

  ASSERT_EQ(list.rig.views().size(), 2u);
  // The substr(1) drops the line break that follows the opening of the raw string.
  EXPECT_EQ(palvio::testing::screenText(list.rig.views()[0], 2, 3, 78, 24),
            kEightTeamsPaired.substr(1));
  // Each pair takes three board rows and a blank one, so the four pairs end at row 19 and Down has
  // nothing further to bring in.
  EXPECT_EQ(list.rig.views()[1], list.rig.views()[0]) << "four pairs of teams fit one page";
}

TEST(PairingsScreen, FullTeamPageKeepsItsPlaceAndScrollsToTheLastPair) {
  ListRig list;
  seatTeams(*list.rig.state, 12);
  pairInOrder(*list.rig.state);
  for (int k = 0; k < 2; ++k) list.rig.terminal.step({"Down"});
  list.rig.terminal.step({"Esc"});
  list.show();

  // Five of the six pairs fit, so the first Down moves the top to 1 and the second has no effect.
  const std::vector<int> expectedTop = {0, 1, 1};
  ASSERT_EQ(list.rig.views().size(), expectedTop.size());
  for (std::size_t v = 0; v < expectedTop.size(); ++v) {
    const View& view = list.rig.views()[v];
    // The last board of the fifth pair ends short of the window's edge: nothing scrolled.
    EXPECT_EQ(palvio::testing::textOf(view, 3, 4, 75), std::string(75, '\0')) << "view " << v;
    // Teams are lettered in seating order. With the top at 1 the page starts with pair C-D and
    // ends with K-L, so its first row shows C1 and its last, row 23, shows L3.
    const std::string first(1, static_cast<char>('A' + 2 * expectedTop[v]));
    const std::string last(1, static_cast<char>('A' + 2 * (expectedTop[v] + 4) + 1));
    EXPECT_EQ(palvio::testing::textOf(view, 4, 5, 29), shown("Giocatore " + first + "1"))
        << "view " << v;
    EXPECT_EQ(palvio::testing::textOf(view, 48, 23, 29), shown("Giocatore " + last + "3"))
        << "view " << v;
  }
}

TEST(PairingsScreen, HelpOpensOverTheListAndGivesItBack) {
  ListRig list;
  seatPlayers(list.rig.state.operator*(), playerNames(4), 1);
  pairInOrder(*list.rig.state);
  list.rig.terminal.step({"F1"});
  list.rig.terminal.step({"Esc"});
  list.rig.terminal.step({"Esc"});
  list.show();

  // The first Esc closes the help and the second the list, so the views are the list, the help and
  // the list again.
  ASSERT_EQ(list.rig.views().size(), 3u);
  EXPECT_TRUE(rowHas(list.rig.views()[1], 5, "- Visualizzazione degli accoppiamenti -"));
  EXPECT_EQ(list.rig.views()[2], list.rig.views()[0]);
}

TEST(PairingsScreen, PrintsOnSEitherCaseOrSaysThePrinterIsNotReady) {
  {
    ListRig list;
    seatPlayers(*list.rig.state, playerNames(4), 1);
    pairInOrder(*list.rig.state);
    list.rig.terminal.step({"S"});
    list.rig.terminal.step({"Del"});  // scan code 83, the code of "S": no printout
    list.rig.terminal.step({"s"});
    list.rig.terminal.step({"Esc"});
    list.show();
    const std::string printout = pairingsPrintout(*list.rig.state);
    // Two printouts from four keys: S and s print one each, while Del and Esc print nothing.
    EXPECT_EQ(list.rig.printed(), printout + printout);
  }
  {
    ListRig list;
    list.rig.usePrinter("none");
    seatPlayers(*list.rig.state, playerNames(4), 1);
    pairInOrder(*list.rig.state);
    list.rig.terminal.step({"S"});
    // This key is spent on closing the error box; the list then waits for Esc.
    list.rig.terminal.step({"x"});
    list.rig.terminal.step({"Esc"});
    list.show();
    ASSERT_EQ(list.rig.views().size(), 3u);
    EXPECT_TRUE(rowHas(list.rig.views()[1], 12, "Stampante non Pronta!!"));
    EXPECT_TRUE(rowHas(list.rig.views()[1], 10, " ERRORE "));
    EXPECT_EQ(list.rig.views()[2], list.rig.views()[0]) << "the list stays open";
    // The failed attempt must not leave an output file behind.
    EXPECT_FALSE(list.rig.printerDir.exists("printer.out"));
  }
}

}  // namespace
}  // namespace palvio::pairing
