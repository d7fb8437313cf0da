// Result entry of an individual round: the page and its score fields, the keys, the check of
// every score on RETURN with its error window, ESC, and the saving that follows a confirmation.
#include "fixtures/tournament_value.h"
#include "session/result_entry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "console/disk_error_prompt.h"
#include "core/tournament_reading.h"
#include "fixtures/file_faults.h"
#include "fixtures/screen_pictures.h"
#include "reports/rating_report.h"
#include "reports/results_report.h"
#include "session/load_tournament.h"
#include "session/result_entry.h"
#include "standings/results_rig.h"
#include "standings/score_field.h"

namespace palvio::session {
namespace {

using palvio::testing::game;
using namespace standings::testing;

// Screen attributes hold the foreground in the low four bits and the background in the next three,
// with the top bit for blinking: 0x1E is background 1 with foreground 14, 0x8F is background 0
// with foreground 15 and the blink bit set.
constexpr std::uint8_t kYellowOnBlue = 0x1E;
constexpr std::uint8_t kBlinkingWhiteOnBlack = 0x8F;

// The bytes of a standings table, for comparing before and after.
std::string tableBytes(const std::array<core::StandingsEntry, core::kStandingsSlots>& table) {
  // Serialising the entries lets a whole table be compared as one string, so a change in any
  // stored value of any slot shows up.
  std::string bytes;
  for (const core::StandingsEntry& entry : table) core::appendStandingsEntry(bytes, entry);
  return bytes;
}

// Screen row of line `line` (0-based) of the page.
int lineRow(int line) {
  return 6 + 2 * line;
}

// Returns when result entry has been left, so a test queues its keys with rig.steps first. Each
// step is preceded by one wait, at which the rig records a view and a cursor: views()[k] is the
// screen just before step k, which is also the result of step k - 1.
void enter(ResultsRig& rig) {
  session::enterResults(rig.console, *rig.state, rig.files, *rig.printer);
}

// The names and score field a page line shows.
void expectLine(const View& view, int line, int black, int white, const std::string& field) {
  // The players are given by their numbers from 1, black in the left column and white in the right
  // one. The trace names the page line, since callers run this in loops.
  SCOPED_TRACE("line " + std::to_string(line));
  const int row = lineRow(line);
  EXPECT_EQ(palvio::testing::textOf(view, 4, row, 30), shownName(playerName(black)));
  EXPECT_EQ(palvio::testing::textOf(view, 37, row, 6), field);
  EXPECT_EQ(palvio::testing::textOf(view, 48, row, 30), shownName(playerName(white)));
}

// Game 1 scored, the game against the BYE filled in, over the main menu.
constexpr std::string_view kThreePlayersPage = R"(



 ╔══════════════════════════ Inserimento Risultati ══════════════════════════╗
 ║                                                                           ║
 ║ Giocatore 01                     40--24     Giocatore 02                  ║
 ║                                                                           ║
 ║ Giocatore 03                     64--00     **-B-Y-E-**                   ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ╚═══════════════════════════════════════════════════════════════════════════╝
                RETURN - Conferma
)";

TEST(ResultEntryScreen, PageShowsEveryGameWithItsFieldAndTheCursorOnTheFirstDigit) {
  ResultsRig rig;
  // Three players leave the third against the BYE, so the page has one ordinary game and one
  // filled-in game.
  seatPlayers(*rig.state, rig.dir, 3);
  score(*rig.state, 0, "40", "24");
  // Taken before entry opens, so that the closing check can tell whether the screen underneath
  // came back.
  const View before = rig.screen.saveRect(1, 1, 80, 25);
  rig.steps({{"Esc"}});
  enter(rig);

  ASSERT_EQ(rig.views().size(), 1u);
  const View& view = rig.views()[0];
  // substr(1) drops the newline that follows the opening of the raw string, which is there so that
  // the picture starts at the left margin.
  EXPECT_EQ(palvio::testing::screenText(view), kThreePlayersPage.substr(1));
  EXPECT_EQ(palvio::testing::cellOf(view, 17, 25).attr, 0x74) << "red on light grey";
  EXPECT_EQ(palvio::testing::cellOf(view, 24, 25).attr, 0x70) << "black on light grey";
  EXPECT_EQ(palvio::testing::cellOf(view, 4, lineRow(0)).attr, kYellowOnBlue);
  EXPECT_EQ(palvio::testing::cellOf(view, 37, lineRow(0)).attr, kYellowOnBlue);
  EXPECT_EQ(palvio::testing::cellOf(view, 4, lineRow(2)).ch, 0) << "nothing on the third line";
  EXPECT_EQ(rig.cursors[0], (CursorAt{37, 6, true}));

  // ESC takes the window away and hides the cursor.
  const View after = rig.screen.saveRect(1, 1, 80, 25);
  // The comparison stops 80 elements before the end, which leaves the bottom line, where the key
  // hint stood, out of it.
  EXPECT_EQ(View(after.begin(), after.end() - 80), View(before.begin(), before.end() - 80));
  EXPECT_FALSE(rig.screen.cursorVisible());
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(ResultEntryScreen, CursorMovesWithinTheFieldAndFromGameToGame) {
  ResultsRig rig;
  seatPlayers(*rig.state, rig.dir, 6);
  // The keys of one step, and where the cursor has to be at the wait that follows them.
  struct Move {
    std::vector<std::string> keys;
    int column, row;
  };
  // A field such as 12--34 takes columns 37 to 42 with its digits at 37, 38, 41 and 42, so Right
  // from 38 jumps the dashes to 41. Up and Down keep the column, moves past an end do nothing, and
  // a digit moves the cursor on: the 4 typed at column 42 of game 1 leads to column 37 of game 2.
  const std::vector<Move> moves = {
      {{"Left"}, 37, 6},        {{"Right"}, 38, 6}, {{"Right"}, 41, 6}, {{"Right"}, 42, 6},
      {{"Right"}, 42, 6},       {{"Left"}, 41, 6},  {{"Left"}, 38, 6},  {{"Up"}, 38, 6},
      {{"Down"}, 38, 8},        {{"Down"}, 38, 10}, {{"Down"}, 38, 10}, {{"Left"}, 37, 10},
      {{"Up"}, 37, 8},          {{"Up"}, 37, 6},    {{"Up"}, 37, 6},    {{"1"}, 38, 6},
      {{"2"}, 41, 6},           {{"3"}, 42, 6},     {{"4"}, 37, 8},     {{"Down"}, 37, 10},
      {digits("3232"), 37, 10},  // the last game's fourth digit stays on that game
  };
  for (const Move& move : moves) rig.steps({move.keys});
  rig.steps({{"Esc"}});
  enter(rig);

  // One wait on opening and one after each move, so the result of move i is cursors[i + 1].
  ASSERT_EQ(rig.cursors.size(), moves.size() + 1);
  for (std::size_t i = 0; i < moves.size(); ++i)
    EXPECT_EQ(rig.cursors[i + 1], (CursorAt{moves[i].column, moves[i].row, true}))
        << "after move " << i << " (" << moves[i].keys.front() << ")";
  // The digits 1, 2, 3 and 4 were typed as four separate moves, yet they fill one field in order.
  expectLine(rig.views().back(), 0, 1, 2, "12--34");
  expectLine(rig.views().back(), 2, 5, 6, "32--32");
}

TEST(ResultEntryScreen, KeysOtherThanDigitsStoreNothing) {
  ResultsRig rig;
  seatPlayers(*rig.state, rig.dir, 2);
  const std::vector<std::string> keys = {"a",    "S",   "-",   ".",   "Space", "Backspace", "CtrlY",
                                         "Home", "End", "Ins", "Del", "PgUp",  "PgDn"};
  for (const std::string& key : keys) rig.steps({{key}});
  rig.steps({{"Esc"}});
  enter(rig);

  ASSERT_EQ(rig.views().size(), keys.size() + 1);
  // View 0 is the untouched page and view i follows keys[i - 1]. Comparing each with view 0 also
  // catches a key whose effect a later key would hide.
  for (std::size_t i = 1; i < rig.views().size(); ++i) {
    EXPECT_EQ(rig.views()[i], rig.views()[0]) << "after " << keys[i - 1];
    EXPECT_EQ(rig.cursors[i], rig.cursors[0]) << "after " << keys[i - 1];
  }
  // The pairing in memory is checked as well as the screen, because a stored character need not
  // have been drawn.
  EXPECT_EQ(standings::scoreFieldText(rig.state->pairings[0]), "..--..");
}

TEST(ResultEntryScreen, TheNinthLineScrollsThePageByOneGame) {
  ResultsRig rig;
  // Twenty players make ten games, one more than the nine lines of a page, so a single scroll
  // reaches the end.
  seatPlayers(*rig.state, rig.dir, 20);
  for (int k = 0; k < 8; ++k) rig.steps({{"Down"}});
  rig.steps({digits("4024")});  // game 9 on the last line: the cursor goes on to game 10
  rig.steps({{"Down"}});        // game 10 is the last
  for (int k = 0; k < 8; ++k) rig.steps({{"Up"}});
  rig.steps({{"Up"}});  // from the first line: the page scrolls back
  rig.steps({{"Esc"}});
  enter(rig);

  const std::vector<View>& views = rig.views();
  // The count is the opening, eight Down, the digits, one Down, eight Up and one more Up: 1 + 8 +
  // 1 + 1 + 8 + 1 = 20.
  ASSERT_EQ(views.size(), 20u);
  const View& scrolled = views[9];
  EXPECT_EQ(rig.cursors[9], (CursorAt{37, 22, true}));
  for (int line = 0; line < 9; ++line)
    expectLine(scrolled, line, 2 * line + 3, 2 * line + 4, line == 7 ? "40--24" : "..--..");
  // Down on the last game changes neither page nor cursor.
  EXPECT_EQ(views[10], scrolled);
  EXPECT_EQ(rig.cursors[10], rig.cursors[9]);
  // After eight Up the cursor is on the first line, but the page still starts at game 2; the ninth
  // Up, in view 19, is the one that scrolls it back to game 1.
  EXPECT_EQ(rig.cursors[18], (CursorAt{37, 6, true}));
  expectLine(views[18], 0, 3, 4, "..--..");
  EXPECT_EQ(rig.cursors[19], (CursorAt{37, 6, true}));
  expectLine(views[19], 0, 1, 2, "..--..");
  expectLine(views[19], 8, 17, 18, "40--24");
}

// The error window's title sits right under the score field of the page's first line.
void expectErrorWindow(const View& view) {
  // The window is looked for at a fixed place, rows 7 to 11, just below row 6. This works for a
  // game further down the round too, because a refusal brings the failing game to the page's first
  // line.
  constexpr std::string_view kErrorWindow = R"(
╔══════ ^^^^^ ═══════╗
║                    ║
║  Risultato Errato  ║
║                    ║
╚════════════════════╝
)";
  EXPECT_EQ(palvio::testing::screenText(view, 30, 7, 51, 11), kErrorWindow.substr(1));
  EXPECT_EQ(palvio::testing::cellOf(view, 33, 9).attr, kBlinkingWhiteOnBlack);
}

TEST(ResultEntryScreen, ImpossibleOrIncompleteScoresAreRefusedWithTheErrorWindow) {
  struct Case {
    std::vector<std::string> keys;
    const char* field;
  };
  // 33 and 32 add up to 65, one more than the 64 of a full 64--00 score, and 70 is over it by
  // itself. In the third case the 3 moves the cursor to black's second digit and Right skips it,
  // which leaves the dot in 3.--32. The last case confirms an untouched field.
  const std::vector<Case> table = {
      {digits("3332"), "33--32"},
      {digits("7000"), "70--00"},
      {{"3", "Right", "3", "2"}, "3.--32"},  // a single digit typed for black
      {digits("324"), "32--4."},
      {{}, "..--.."},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.field);
    ResultsRig rig;
    seatPlayers(*rig.state, rig.dir, 2);
    // Set beforehand so that the check at the end proves that the refusal did not mark the round
    // as complete.
    rig.state->resultsComplete = 0;
    const std::string roundFile = rig.dir.read("Turno.001");
    // An empty step would add a wait of its own and shift the views, so the untouched case adds
    // none.
    if (!c.keys.empty()) rig.steps({c.keys});
    // Enter brings up the error window, x stands for any key that closes it, and Esc then leaves
    // the entry page.
    rig.steps({{"Enter"}, {"x"}, {"Esc"}});
    enter(rig);

    // The waits are the opening, the one after the digits if any were typed, the error window and
    // the page after it. The error window is therefore the last view but one in either case.
    ASSERT_EQ(rig.views().size(), c.keys.empty() ? 3u : 4u);
    const View& error = rig.views()[rig.views().size() - 2];
    expectErrorWindow(error);
    EXPECT_EQ(palvio::testing::textOf(error, 37, 6, 6), c.field);
    EXPECT_FALSE(rig.cursors[rig.views().size() - 2].visible);
    // Any key closes it, and the cursor is back on the first digit of the game.
    const View& again = rig.views().back();
    EXPECT_NE(palvio::testing::textOf(again, 33, 9, 16), "Risultato Errato");
    EXPECT_EQ(palvio::testing::textOf(again, 37, 6, 6), c.field);
    EXPECT_EQ(rig.cursors.back(), (CursorAt{37, 6, true}));

    EXPECT_EQ(rig.dir.read("Turno.001"), roundFile);
    EXPECT_EQ(rig.state->resultsComplete, 0);
    EXPECT_FALSE(rig.dir.exists("Rating.TXT"));
  }
}

TEST(ResultEntryScreen, AFailingGameTwelveOfTwentyOpensThePageAtIt) {
  ResultsRig rig;
  // Forty players make twenty games, all given a valid score except index 11, game 12, whose 33
  // and 32 make 65.
  seatPlayers(*rig.state, rig.dir, 40);
  for (int g = 0; g < 20; ++g) score(*rig.state, g, "40", "24");
  score(*rig.state, 11, "33", "32");
  rig.steps({{"Enter"}, {"x"}, {"Up"}, {"Esc"}});
  enter(rig);

  // The views are the opening, the error window, the page after x and the page after Up.
  ASSERT_EQ(rig.views().size(), 4u);
  const View& error = rig.views()[1];
  expectErrorWindow(error);
  const View& page = rig.views()[2];
  for (int line = 0; line < 9; ++line)
    expectLine(page, line, 2 * (11 + line) + 1, 2 * (11 + line) + 2,
               line == 0 ? "33--32" : "40--24");
  EXPECT_EQ(rig.cursors[2], (CursorAt{37, 6, true}));
  // The games before it are reached with the up arrow.
  expectLine(rig.views()[3], 0, 21, 22, "40--24");
  expectLine(rig.views()[3], 1, 23, 24, "33--32");
  EXPECT_EQ(rig.cursors[3], (CursorAt{37, 6, true}));
}

// The BYE's game comes filled in as its opponent's win, can be typed over like any game, and
// no score may give the BYE the win.
TEST(ResultEntryScreen, TheGameAgainstTheByeComesFilledInAndTheByeNeverWins) {
  // typed holds the four digits entered over the filled-in score, or is empty to confirm it as it
  // came.
  struct Case {
    const char* name;
    bool byeFirst;
    bool opponentWithdrawn;
    const char* typed;
    const char* shown;   // on opening
    const char* stored;  // nullptr: refused
  };
  // A BYE may draw or lose but not win, whichever colour it has. A withdrawn opponent does not get
  // the win either: the game comes as 00--00, which is accepted, while 00--01 would give it to the
  // BYE and is refused.
  const std::vector<Case> cases = {
      {"bye second", false, false, "", "64--00", "64--00"},
      {"bye first", true, false, "", "00--64", "00--64"},
      {"withdrawn opponent", false, true, "", "00--00", "00--00"},
      {"typed over", false, false, "4024", "64--00", "40--24"},
      {"drawn", true, false, "3232", "00--64", "32--32"},
      {"bye wins", false, false, "2440", "64--00", nullptr},
      {"bye first wins", true, false, "4024", "00--64", nullptr},
      {"withdrawn opponent, bye wins", false, true, "0001", "00--00", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultsRig rig;
    seatPlayers(*rig.state, rig.dir, 3);
    // Game 1 gets a valid score so that the outcome of RETURN depends on the BYE's game alone.
    score(*rig.state, 0, "40", "24");
    // Index 3 is the BYE and index 2 its opponent, so this gives the BYE the black side.
    if (c.byeFirst) rig.state->pairings[1] = game(3, 2);
    if (c.opponentWithdrawn) {
      // The count has to cover entry 1, which names index 2, the BYE's opponent.
      rig.state->withdrawals.count = 2;
      rig.state->withdrawals.entries[1] = {2, 1};
    }
    // Down goes from game 1 to the BYE's game, where typed digits then land.
    std::vector<std::vector<std::string>> steps = {{"Down"}};
    if (*c.typed != '\0') steps.push_back(digits(c.typed));
    steps.push_back({"Enter"});
    if (c.stored == nullptr) steps.push_back({"x"});
    steps.push_back({"Esc"});
    rig.steps(steps);
    enter(rig);

    EXPECT_EQ(palvio::testing::textOf(rig.views()[0], 37, lineRow(1), 6), c.shown);
    // The view after Enter is the one before the step that follows it: Esc, the last step, for an
    // accepted score, or x, the last but one, for a refused score.
    const View& afterEnter = rig.views()[steps.size() - (c.stored == nullptr ? 2 : 1)];
    if (c.stored == nullptr) {
      expectErrorWindow(afterEnter);
      EXPECT_EQ(palvio::testing::textOf(afterEnter, 37, lineRow(0), 6),
                std::string(c.typed, 2) + "--" + (c.typed + 2));
      EXPECT_EQ(rig.state->resultsComplete, 0);
      continue;
    }
    EXPECT_TRUE(rowHas(afterEnter, 2, " CLASSIFICA ")) << "accepted";
    // Reading the score back from the round file shows that it was saved and not just kept in
    // memory; record 1 is the BYE's game.
    const core::RoundFileContents file = core::parseRoundFile(rig.dir.read("Turno.001"), 2, 4);
    ASSERT_EQ(file.records.size(), 2u);
    EXPECT_EQ(standings::scoreFieldText(file.records[1]), c.stored);
  }
}

// In a team round every board against the BYE team is its opponent's, board 2 with the BYE's
// player first.
TEST(ResultEntryScreen, TheBoardsAgainstTheByeTeamComeFilledIn) {
  ResultsRig rig;
  seatTeams(*rig.state, rig.dir, 4);
  // Slots 12 to 15 are those of the fourth team, which turns its match into the one against the
  // BYE.
  for (int slot = 12; slot < 16; ++slot)
    rig.state->roster[static_cast<std::size_t>(slot)] = core::byeEntrantName();
  rig.steps({{"Esc"}});
  session::enterTeamResults(rig.console, *rig.state, rig.files, *rig.printer);
  // Two matches of three boards: the first is untouched, the second filled in with the BYE's side
  // changing from board to board.
  const std::vector<std::string> fields = {"..--..", "..--..", "..--..",
                                           "64--00", "00--64", "64--00"};
  for (int line = 0; line < 6; ++line)
    EXPECT_EQ(palvio::testing::textOf(rig.views()[0], 37, lineRow(line), 6),
              fields[static_cast<std::size_t>(line)])
        << "line " << line;
  // The file has a 4-byte header and 10-byte game records, each starting with 4 bytes for the two
  // players. The offset 4 + 10 * 5 + 4 = 58 is thus the scores of the sixth game. The explicit
  // length 6 keeps the zero bytes inside the literal.
  EXPECT_EQ(rig.dir.read("Turno.001").substr(4 + 10 * 5 + 4, 6), std::string("..\0..\0", 6))
      << "nothing is written before a confirmation";
}

TEST(ResultEntryScreen, EscapeWritesNothingAndTheTypedDigitsComeBackOnReopening) {
  ResultsRig rig;
  seatPlayers(*rig.state, rig.dir, 4);
  rig.state->resultsComplete = 0;
  const std::string roundFile = rig.dir.read("Turno.001");
  rig.steps({digits("32"), {"Esc"}});
  enter(rig);
  // ESC leaves the typed digits in the pairing held in memory, while the round file keeps its old
  // bytes.
  EXPECT_EQ(standings::scoreFieldText(rig.state->pairings[0]), "32--..");
  EXPECT_EQ(rig.dir.read("Turno.001"), roundFile);
  EXPECT_EQ(rig.state->resultsComplete, 0);

  rig.steps({{"Esc"}});
  enter(rig);
  // Both runs add to the same list of views, so the reopened page is the last one.
  expectLine(rig.views().back(), 0, 1, 2, "32--..");
  EXPECT_EQ(rig.cursors.back(), (CursorAt{37, 6, true})) << "a reopened screen starts on game 1";
}

TEST(ResultEntryScreen, HelpExplainsTheScreenAndGivesTheCursorBack) {
  ResultsRig rig;
  seatPlayers(*rig.state, rig.dir, 4);
  // The first Esc closes the help window alone; the second leaves result entry.
  rig.steps({{"Down"}, {"F1"}, {"Esc"}, {"Esc"}});
  enter(rig);

  ASSERT_EQ(rig.views().size(), 4u);
  EXPECT_TRUE(rowHas(rig.views()[2], 5, "- Come inserire i risultati -"));
  EXPECT_FALSE(rig.cursors[2].visible);
  EXPECT_EQ(rig.cursors[3], (CursorAt{37, 8, true}));
  // View 1 was taken before F1, so equality means that the help window put back everything it
  // covered.
  EXPECT_EQ(rig.views()[3], rig.views()[1]);
}

// Two players; round 1 confirmed with `black`-`white`.
std::string confirmedRound(const char* black, const char* white, std::int16_t points0,
                           std::int16_t discs0, std::int16_t points1) {
  // One game gives each player the other as sole opponent, so white's disc balance is black's
  // negated and each fourth value is the opponent's points. For 40--24 the balances are 16 and
  // -16.
  return palvio::testing::roundFile(
      0, 0, std::vector{game(0, 1, black, white)},
      std::vector<core::RoundScore>{
          {points0, discs0, 0, points1, 0, 0},
          {points1, static_cast<std::int16_t>(-discs0), 0, points0, 0, 0}});
}

TEST(ResultEntryScreen, AcceptedScoresAreStoredWithTheRoundsScores) {
  struct Case {
    const char* keys;
    const char* black;
    const char* white;
    std::int16_t blackPoints, blackDiscs, whitePoints;
  };
  // A win is worth 2 points, a draw 1 and a loss 0. The balance is the plain difference: 10--20
  // gives -10 although the two scores add up to just 30, and 00--00 counts as a draw.
  for (const Case& c : {Case{"3232", "32", "32", 1, 0, 1}, Case{"6400", "64", "00", 2, 64, 0},
                        Case{"0064", "00", "64", 0, -64, 2}, Case{"0000", "00", "00", 1, 0, 1},
                        Case{"1020", "10", "20", 0, -10, 2}}) {
    SCOPED_TRACE(c.keys);
    ResultsRig rig;
    seatPlayers(*rig.state, rig.dir, 2);
    rig.state->resultsComplete = 0;
    rig.steps({digits(c.keys), {"Enter"}, {"Esc"}});
    enter(rig);

    EXPECT_EQ(rig.dir.read("Turno.001"),
              confirmedRound(c.black, c.white, c.blackPoints, c.blackDiscs, c.whitePoints));
    EXPECT_EQ(rig.state->resultsComplete, 1);
    EXPECT_EQ(rig.state->standings[0].points, c.blackPoints);
    EXPECT_EQ(rig.state->standings[1].discBalance, -c.blackDiscs);
    // The opening, the page with the digits typed, and the standings, which the final Esc closes.
    ASSERT_EQ(rig.views().size(), 3u);
    EXPECT_TRUE(rowHas(rig.views()[2], 2, " CLASSIFICA ")) << "the standings follow";
  }
}

// Round 2 was played by four before a fifth player and a BYE joined: confirmed again, it is
// stored as the four's round, and the late player keeps his draw's point for it.
TEST(ResultEntryScreen, ARoundPlayedBeforeALateEntryIsStoredByItsOwnField) {
  ResultsRig rig;
  for (const auto& [name, bytes] : palvio::testing::lateEntryTournament())
    rig.dir.write(name, bytes);
  session::loadTournament(*rig.state, rig.files);
  // Kept to show that confirming round 2 again leaves the later round's file as it was.
  const std::string round3 = rig.dir.read("Turno.003");
  // Loading stops at a later round, so the state has to be stepped back before round 2 can be
  // entered.
  session::stepToPreviousRound(*rig.state);
  ASSERT_EQ(rig.state->currentRound, 2);
  rig.steps({{"Enter"}, {"Esc"}});
  enter(rig);

  // Header, two games and four score entries make 4 + 20 + 48 = 72 bytes. Sizing the file by the
  // present field, with the fifth player and the BYE, would make it longer.
  EXPECT_EQ(rig.dir.read("Turno.002").size(), 4u + 2u * 10u + 4u * 12u);
  EXPECT_EQ(rig.dir.read("Turno.003"), round3);
  EXPECT_EQ(rig.state->standings[4].points, 2) << "a draw's point for each round missed";
  // Reading everything from disk again checks that the saved round and the one held in memory
  // agree.
  const core::Tournament reread =
      core::readTournament(rig.files, core::TeamMode::kIndividual, core::RoundRobinMode::kSwiss);
  EXPECT_EQ(reread.round(2)->scores.size(), 4u);
  EXPECT_EQ(*reread.round(2), rig.state->rounds[1]);
}

TEST(ResultEntryScreen, SavingShowsTheNoticeThenTheStandingsThenRewritesBothReports) {
  ResultsRig rig;
  seatPlayers(*rig.state, rig.dir, 4);
  rig.dir.write("Rating.TXT", "old");
  rig.dir.write("Risult.TXT", "old");
  // The recorder takes the place of a fault injector and notes the file calls, which are examined
  // at the end of the test.
  palvio::testing::CallRecorder calls;
  rig.files.setFaultInjector(&calls);
  std::vector<std::string> reportsAtWait;
  // Runs at each wait for a key, so the last entry shows the reports as they were while the
  // standings were on screen.
  rig.atWait = [&] {
    reportsAtWait.push_back(rig.dir.read("Rating.TXT") + rig.dir.read("Risult.TXT"));
  };
  rig.steps({digits("24403232"), {"Enter"}, {"Esc"}});
  enter(rig);

  // The notice waits for no key and so is missing from views(); it is found among the refreshed
  // screens.
  ASSERT_FALSE(rig.terminal.refreshed.empty());
  const View& notice = rig.terminal.refreshed.front();
  EXPECT_EQ(palvio::testing::screenText(notice, 29, 10, 52, 14),
            palvio::testing::kWorkingNotice.substr(1));
  EXPECT_EQ(palvio::testing::cellOf(notice, 33, 12).attr, kBlinkingWhiteOnBlack);
  EXPECT_FALSE(rowHas(notice, 6, "Giocatore 01")) << "the entry window is closed";

  // The standings screen shows the new results, before the reports are rewritten.
  ASSERT_EQ(rig.views().size(), 3u);
  const View& standings = rig.views()[2];
  EXPECT_EQ(palvio::testing::textOf(standings, 3, 5, 4), "  1\xF8");
  EXPECT_EQ(palvio::testing::textOf(standings, 9, 5, 12), "Giocatore 02");
  // Both files still hold their old text here, so the rewriting must come after the standings are
  // closed.
  EXPECT_EQ(reportsAtWait.back(), "oldold");

  EXPECT_EQ(rig.dir.read("Rating.TXT"),
            reports::buildRatingReport(testing::roundsRead(*rig.state, rig.files)));
  EXPECT_EQ(rig.dir.read("Risult.TXT"),
            reports::buildResultsReport(testing::roundsRead(*rig.state, rig.files)));
  EXPECT_NE(rig.dir.read("Risult.TXT").find("Giocatore 01             24--40  Giocatore 02"),
            std::string::npos);
  // The round file and its score block reached the disk as one replacement.
  int creations = 0;
  // An append to the round file would mean that the scores were added in a second step, which
  // could leave a round without them if it failed. One creation and no append rule that out.
  for (const auto& call : calls.calls()) {
    if (call.path != "Turno.001") continue;
    EXPECT_NE(call.call, platform::FileCall::kOpenAppend);
    creations += call.call == platform::FileCall::kCreate;
  }
  EXPECT_EQ(creations, 1);
  EXPECT_EQ(rig.dir.read("Turno.001").size(), 4u + 2 * 10 + 4 * 12);
  EXPECT_EQ(rig.console.windows.size(), 1u);
  EXPECT_FALSE(rig.screen.cursorVisible());
}

TEST(ResultEntryScreen, ThePrintingQuestionComesOnlyWithAReadyPrinter) {
  const std::string printout =
      "\r\n  *********************** TURNO  1 ***********************\r\n\r\n"
      "  Giocatore 01             40--24  Giocatore 02           \r\n";
  struct Case {
    bool ready;
    std::vector<std::vector<std::string>> answer;
    bool printed;
  };
  // Either case of the letter is accepted and Esc counts as a no. Del is not an answer: the
  // question stays up until the n that follows.
  const std::vector<Case> table = {
      {false, {}, false},     {true, {{"S"}}, true},    {true, {{"s"}}, true},
      {true, {{"N"}}, false}, {true, {{"Esc"}}, false}, {true, {{"Del"}, {"n"}}, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(::testing::Message() << c.ready << " " << c.answer.size());
    ResultsRig rig;
    if (c.ready) rig.readyPrinter();
    seatPlayers(*rig.state, rig.dir, 2);
    rig.steps({digits("4024"), {"Enter"}});
    rig.steps(c.answer);
    rig.steps({{"Esc"}});
    enter(rig);

    // Opening, typed digits and standings make three views, and each key given to the question
    // adds one.
    ASSERT_EQ(rig.views().size(), 3u + c.answer.size());
    if (c.ready) {
      const View& question = rig.views()[2];
      constexpr std::string_view kQuestion = R"(
╔═══════════ ATTENZIONE ═══════════╗
║                                  ║
║  Stampare Accoppiamenti ? (S/N)  ║
║                                  ║
╚══════════════════════════════════╝
)";
      EXPECT_EQ(palvio::testing::screenText(question, 23, 10, 58, 14), kQuestion.substr(1));
      EXPECT_EQ(palvio::testing::cellOf(question, 26, 12).attr, 0x0F) << "white on black";
    }
    // The question fills views 2 up to 2 + the number of answer keys, so with Del and n it is in
    // views 2 and 3 and gone from the standings in view 4.
    for (std::size_t v = 0; v < rig.views().size(); ++v)
      EXPECT_EQ(screenHas(rig.views()[v], "Stampare Accoppiamenti"),
                c.ready && v >= 2 && v < 2 + c.answer.size())
          << "view " << v;
    EXPECT_TRUE(rowHas(rig.views().back(), 2, " CLASSIFICA "));
    EXPECT_EQ(rig.printed(), c.printed ? printout : "");
    // The round is complete whatever was answered: declining the printout does not undo the
    // confirmation.
    EXPECT_EQ(rig.state->resultsComplete, 1);
  }
}

TEST(ResultEntryScreen, ARoundFileThatCannotBeSavedLeavesEverythingAsItWas) {
  struct Case {
    const char* name;
    bool alreadyConfirmed;
  };
  for (const Case& c : {Case{"new results", false}, Case{"corrected results", true}}) {
    SCOPED_TRACE(c.name);
    ResultsRig rig;
    seatPlayers(*rig.state, rig.dir, 2);
    if (c.alreadyConfirmed) {
      score(*rig.state, 0, "40", "24");
      // A round already confirmed has its score block on disk, and that too must survive the
      // failed save.
      rig.dir.write("Turno.001", confirmedRound("40", "24", 2, 16, 0));
    }
    rig.state->resultsComplete = c.alreadyConfirmed ? 1 : 0;
    // Two players with one round cannot reach 7 points, so any recalculation left behind by the
    // failed save would change these values.
    rig.state->standings[0] = {7, 3, 0, 0, 0, 0};
    rig.state->ranking[0] = {7, 3, 0, 0, 0, 1};
    rig.dir.write("Rating.TXT", "old");
    const std::string roundFile = rig.dir.read("Turno.001");
    const std::string standings = tableBytes(rig.state->standings);
    const std::string ranking = tableBytes(rig.state->ranking);
    // The exit handler fails the test, which proves that C went on with the program instead of
    // leaving it.
    console::installDiskErrorPrompt(rig.console, rig.files, [] { FAIL() << "Exit chosen"; });
    // Refusing the creation of the round file makes the save fail at its start.
    palvio::testing::FailOnName fault("Turno.001", EIO, platform::FileCall::kCreate);
    rig.files.setFaultInjector(&fault);
    rig.steps({digits("2440"), {"Enter"}, {"C"}});
    enter(rig);

    // The last view is the disk error prompt. No standings follow it, as the confirmation was
    // abandoned.
    ASSERT_EQ(rig.views().size(), 3u);
    EXPECT_EQ(palvio::testing::textOf(rig.views()[2], 29, 12, 11), "Disk error.");
    EXPECT_EQ(rig.dir.read("Turno.001"), roundFile);
    EXPECT_EQ(rig.dir.read("Rating.TXT"), "old");
    EXPECT_FALSE(rig.dir.exists("Risult.TXT"));
    EXPECT_EQ(rig.state->resultsComplete, c.alreadyConfirmed ? 1 : 0);
    EXPECT_EQ(tableBytes(rig.state->standings), standings);
    EXPECT_EQ(tableBytes(rig.state->ranking), ranking);
    EXPECT_EQ(rig.console.windows.size(), 1u) << "back in the menu";
    console::removeDiskErrorPrompt(rig.files);
  }
}

}  // namespace
}  // namespace palvio::session
