// The standings screen: its header and columns in both kinds of tournament, scrolling,
// withdrawn entrants last, team names, printing and the printer that is not ready.
#include "screens/standings/standings_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "results_rig.h"
#include "standings/standings_printout.h"

namespace palvio::standings {
namespace {

using namespace testing;

// Ranks first because the screen reads the state's ranking and does not work it out. The keys,
// ending with the Esc that leaves the screen, have to be scripted before this is called.
void show(ResultsRig& rig) {
  rankStandingsOfState(*rig.state);
  screens::showStandings(rig.console, *rig.state, *rig.printer);
}

// `count` players whose standings put them in entrant order: entrant i has count - i points.
void rankedField(core::TournamentState& state, int count) {
  nameTournament(state);
  for (int i = 0; i < count; ++i) {
    // Entrants count from 0 but names from 1, so entrant 0 is player 1 and, with the most points,
    // takes rank 1.
    state.roster[static_cast<std::size_t>(i)] = palvio::testing::typedName(playerName(i + 1));
    // The values are points, disc balance, Sonneborn-Berger, Buchholz, lowest opponent and
    // entrant.
    state.standings[static_cast<std::size_t>(i)] = {
        static_cast<std::int16_t>(count - i), 0, 0, 0, 0, 0};
  }
  state.entrantCount = static_cast<std::int16_t>(count);
  state.currentRound = state.lastRound = 3;
}

// The rank and name of a line: "%3d°  " and the name's first 28 characters.
std::string rankAndName(int rank, const std::string& name) {
  // Three digits, the degree sign and two spaces make six characters, so eight bytes leave room
  // for the terminator. Byte F8 is the degree sign in code page 437.
  char number[8];
  std::snprintf(number, sizeof number, "%3d\xF8  ", rank);
  return number + shownName(name, 28);
}

TEST(StandingsScreen, HeaderAndNumberColumnsFollowTheKindOfTournament) {
  struct Case {
    std::int16_t roundRobinMode;
    std::string_view top;  // rows 2-6
  };
  // Entrant 1: 6 points, SB 9, Buchholz 4, lowest 1, discs 0; entrant 2: 2 points, SB 0,
  // Buchholz -3, lowest 12, discs -5, and a name of 29 letters cut to 28.
  const std::vector<Case> table = {
      {0, R"(
 ╔═══════════════════════════════ CLASSIFICA ════════════════════════════════╗
 ║ Pos  Nome Giocatore               Punti    Buholz    Sc. Buholz    Pedine ║
 ║                                                                           ║
 ║  1°  Giocatore 01                   6         4           1          +0   ║
 ║  2°  Un nome di ventinove lettere   2        -3          12          -5   ║
)"},
      {1, R"(
 ╔═══════════════════════════════ CLASSIFICA ════════════════════════════════╗
 ║ Pos  Nome Giocatore               Punti  SBorn  Buholz  Sc.Buholz  Pedine ║
 ║                                                                           ║
 ║  1°  Giocatore 01                   6       9      4         1       +0   ║
 ║  2°  Un nome di ventinove lettere   2       0     -3        12       -5   ║
)"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.roundRobinMode);
    ResultsRig rig;
    rankedField(*rig.state, 2);
    rig.state->roundRobinMode = static_cast<core::RoundRobinMode>(c.roundRobinMode);
    // The disc balance comes second here but last on the screen; the five values differ from one
    // another, so a swapped column would show.
    rig.state->standings[0] = {6, 0, 9, 4, 1, 0};
    rig.state->standings[1] = {2, -5, 0, -3, 12, 0};
    rig.state->roster[1] = palvio::testing::typedName("Un nome di ventinove lettere!");
    rig.steps({{"Esc"}});
    show(rig);

    const View& view = rig.views().at(0);
    // Dropping the first character removes the line break that follows the opening of the raw
    // string.
    EXPECT_EQ(palvio::testing::screenText(view, 1, 2, 80, 6), c.top.substr(1));
    EXPECT_EQ(palvio::testing::textOf(view, 17, 25, 21), "S - Stampa Classifica");
    // The high half of an attribute is the background, the low half the foreground: the key letter
    // S is red on light grey, the text after it black on light grey.
    EXPECT_EQ(palvio::testing::cellOf(view, 17, 25).attr, 0x74);
    EXPECT_EQ(palvio::testing::cellOf(view, 19, 25).attr, 0x70);
    EXPECT_EQ(palvio::testing::cellOf(view, 3, 5).attr, 0x1E) << "yellow on blue";
    EXPECT_FALSE(rig.cursors[0].visible);
    EXPECT_EQ(rig.console.windows.size(), 1u);
  }
}

TEST(StandingsScreen, ArrowsScrollOnlyWhileEntrantsAreOffThePage) {
  struct Case {
    int entrants;
    std::vector<int> firstShown;  // at each wait: the keys are Down x 7, Up x 2
  };
  // Nineteen entrants fill rows 5 to 23 exactly, so nothing scrolls. With 25 the first line can
  // move down 25 - 19 = 6 places: the seventh Down changes nothing, and the first Up leads back to
  // 5.
  for (const Case& c :
       {Case{19, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, Case{25, {0, 1, 2, 3, 4, 5, 6, 6, 5, 4}}}) {
    SCOPED_TRACE(c.entrants);
    ResultsRig rig;
    rankedField(*rig.state, c.entrants);
    for (int k = 0; k < 7; ++k) rig.steps({{"Down"}});
    rig.steps({{"Up"}, {"Up"}, {"Esc"}});
    show(rig);

    // Ten keys mean ten waits and so ten views; stopping here on a mismatch keeps the loop from
    // indexing past firstShown.
    ASSERT_EQ(rig.views().size(), c.firstShown.size());
    for (std::size_t v = 0; v < rig.views().size(); ++v) {
      const int first = c.firstShown[v];
      EXPECT_EQ(palvio::testing::textOf(rig.views()[v], 3, 5, 34),
                rankAndName(first + 1, playerName(first + 1)))
          << "view " << v;
      EXPECT_EQ(palvio::testing::textOf(rig.views()[v], 3, 23, 34),
                rankAndName(first + 19, playerName(first + 19)))
          << "view " << v;
    }
  }
}

TEST(StandingsScreen, WithdrawnEntrantsAndTheByeComeLastAndTheRanksGoOn) {
  ResultsRig rig;
  rankedField(*rig.state, 4);
  rig.state->roster[3] = core::byeEntrantName();
  rig.state->withdrawals.count = 2;
  // Among the withdrawn, the earliest comes last: the bye, out from round 0, stands below entrant
  // 0, out from round 3. Entrant 0's 4 points, the most in the field, do not lift him.
  rig.state->withdrawals.entries[0] = {3, 0};
  rig.state->withdrawals.entries[1] = {0, 3};  // withdrawn during round 3: listed last already
  rig.steps({{"Esc"}});
  show(rig);

  // The withdrawn player keeps his points.
  constexpr std::string_view kRows = R"(
 ║  1°  Giocatore 02                   3         0           0          +0   ║
 ║  2°  Giocatore 03                   2         0           0          +0   ║
 ║  3°  Giocatore 01                   4         0           0          +0   ║
 ║  4°  **-B-Y-E-**                    1         0           0          +0   ║
 ║                                                                           ║
)";
  EXPECT_EQ(palvio::testing::screenText(rig.views().at(0), 1, 5, 80, 9), kRows.substr(1));
}

TEST(StandingsScreen, ShowsTheRankingItIsHandedWithoutRankingAgain) {
  ResultsRig rig;
  rankedField(*rig.state, 3);
  // Not the order the standings give: the screen is no place to rank.
  rig.state->ranking[0] = {1, 0, 0, 0, 0, 2};
  rig.state->ranking[1] = {3, 0, 0, 0, 0, 0};
  rig.state->ranking[2] = {2, 0, 0, 0, 0, 1};
  rig.steps({{"Esc"}});
  // Called directly, since show would rank first and overwrite the order set above.
  screens::showStandings(rig.console, *rig.state, *rig.printer);

  const View& view = rig.views().at(0);
  // The last value of each ranking entry names the entrant: 2 in first place is player 3, whose
  // name and single point must head the page.
  EXPECT_EQ(palvio::testing::textOf(view, 3, 5, 34), rankAndName(1, playerName(3)));
  EXPECT_EQ(palvio::testing::textOf(view, 3, 6, 34), rankAndName(2, playerName(1)));
  EXPECT_EQ(palvio::testing::textOf(view, 3, 7, 34), rankAndName(3, playerName(2)));
  EXPECT_EQ(palvio::testing::textOf(view, 37, 5, 5), "   1 ");
}

TEST(StandingsScreen, TeamTournamentsListTheTeamNames) {
  ResultsRig rig;
  seatTeams(*rig.state, rig.dir, 2);
  // Two points against none put the second team first, which shows that the name follows the
  // entrant and not the row.
  rig.state->standings[1] = {2, 20, 0, 0, 0, 0};
  rig.steps({{"Esc"}});
  show(rig);

  constexpr std::string_view kRows = R"(
 ║  1°  Squadra B                      2         0           0         +20   ║
 ║  2°  Squadra A                      0         0           0          +0   ║
 ║                                                                           ║
)";
  EXPECT_EQ(palvio::testing::screenText(rig.views().at(0), 1, 5, 80, 7), kRows.substr(1));
}

TEST(StandingsScreen, SPrintsTheWholeRankingWhateverThePageShows) {
  for (const char* key : {"S", "s"}) {
    SCOPED_TRACE(key);
    ResultsRig rig;
    rig.readyPrinter();
    rankedField(*rig.state, 25);
    // Scrolling one line first makes the page start at rank 2, so rank 1 in the printout cannot
    // come from the visible rows.
    rig.steps({{"Down"}, {key}, {"Esc"}});
    show(rig);

    const std::string printed = rig.printed();
    EXPECT_EQ(printed, standingsPrintout(*rig.state));
    // Comparing with standingsPrintout alone would accept a mistake in that function, so each line
    // is looked for by itself as well. The first four characters of rankAndName are the rank and
    // its degree sign.
    for (int rank = 1; rank <= 25; ++rank)
      EXPECT_NE(printed.find("  " + rankAndName(rank, "").substr(0, 4) + "   " + playerName(rank)),
                std::string::npos)
          << rank;
    EXPECT_EQ(rig.views().at(2), rig.views().at(1)) << "the screen stays as it was";
  }
}

TEST(StandingsScreen, APrinterThatIsNotReadyPrintsNothingAndSaysSo) {
  ResultsRig rig;
  rankedField(*rig.state, 3);
  rig.steps({{"S"}, {"x"}, {"Esc"}});
  show(rig);

  ASSERT_EQ(rig.views().size(), 3u);
  EXPECT_EQ(palvio::testing::textOf(rig.views()[1], 30, 12, 22), "Stampante non Pronta!!");
  EXPECT_EQ(rig.views()[2], rig.views()[0]);
  EXPECT_FALSE(rig.printerDir.exists("printer.out"));
}

TEST(StandingsScreen, HelpExplainsTheScreen) {
  ResultsRig rig;
  rankedField(*rig.state, 3);
  // The first Esc closes the help and the second leaves the screen; view 2 is taken between them.
  rig.steps({{"F1"}, {"Esc"}, {"Esc"}});
  show(rig);

  ASSERT_EQ(rig.views().size(), 3u);
  EXPECT_TRUE(rowHas(rig.views()[1], 5, "- Visualizzazione della classifica -"));
  EXPECT_EQ(rig.views()[2], rig.views()[0]);
}

}  // namespace
}  // namespace palvio::standings
