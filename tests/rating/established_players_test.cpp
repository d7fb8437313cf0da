/*
 * Plays small sets of games through the rating calculation and compares the resulting database
 * lines character by character. A case lists players, games that refer to them by position, and
 * the lines expected for some of them; check() turns the first two into a report and a database,
 * has them rated and looks up each expected player. In most cases player 0 is the one under study
 * and the opponents follow from position 1.
 */
#include "rating/established_players.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rating/rating_fixture.h"

namespace palvio::rating {
namespace {

using testing::change;
using testing::databaseLine;
using testing::fieldFiles;
using testing::FieldGame;
using testing::FieldPlayer;
using testing::kNewcomerChange;

const std::string kDate = "01/02/1999";

// The values of one output line. The change column is kept as text because a newcomer has a
// special entry there and not a number.
struct Expected {
  std::string key;
  char letter;
  int rating;
  int games;
  std::string changeColumn;
};

// The expected list may leave players out; check() still requires one output line for each player.
struct Case {
  const char* what;
  std::vector<FieldPlayer> players;
  std::vector<FieldGame> games;
  std::vector<Expected> expected;
};

FieldPlayer established(std::string key, int rating, char letter = 'A') {
  // Twenty games are enough for a stable rating, as the unstable cases below show the switch at
  // 16. One counted game therefore appears as 21 in the expected lines.
  return {std::move(key), letter, rating, 20};
}

// The player under study must stay at position 0, with Y1 at position 1 and so on, because
// againstEach() relies on those positions.
std::vector<FieldPlayer> withOpponents(FieldPlayer first, int count, int rating = 1000) {
  std::vector<FieldPlayer> players{std::move(first)};
  for (int i = 1; i <= count; ++i) players.push_back(established("Y" + std::to_string(i), rating));
  return players;
}

// Game i is between player 0 and player i + 1, and the difference is seen from player 0, so a
// negative number is a loss for that player. There must be at least as many opponents as
// differences.
std::vector<FieldGame> againstEach(const std::vector<int>& diffs) {
  std::vector<FieldGame> games;
  for (std::size_t i = 0; i < diffs.size(); ++i)
    games.push_back({0, static_cast<int>(i) + 1, diffs[i]});
  return games;
}

void check(const Case& c) {
  const auto files = fieldFiles(c.players, c.games);
  const std::vector<std::string> lines = testing::ratedLines(files.report, files.database);
  // A failed ASSERT leaves check() but not the calling test, so the remaining cases still run.
  ASSERT_EQ(lines.size(), c.players.size()) << c.what;
  for (const Expected& e : c.expected) {
    const std::string wanted =
        databaseLine(e.key, e.letter, "", e.rating, e.games, e.changeColumn, kDate);
    // Finds the line by its 22-character key, so the cases do not depend on the order of the
    // output.
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.compare(0, 22, text::padOrCut(e.key, 22)) == 0;
    });
    ASSERT_NE(found, lines.end()) << c.what << ": " << e.key;
    EXPECT_EQ(*found, wanted) << c.what;
  }
}

TEST(RateStablePlayers, ChangeFromScoreAndMargins) {
  // Both sides of a game are checked: a margin part of 7.5 becomes 8 for the winner and -8 for the
  // loser, hence 28 and -28. The last case depends on the precision of the sums, so changing their
  // type or the order of adding could tip its rounding.
  const Case cases[] = {
      {"one win by 30 against an equal: 20 + round(7.5)",
       {established("X", 1000), established("Y", 1000)},
       {{0, 1, 30}},
       {{"X", 'A', 1028, 21, change(28)}, {"Y", 'A', 972, 21, change(-28)}}},
      {"one loss by 10 to a player 200 above: -12 + round(2 / 2)",
       {established("X", 1000), established("Y", 1200, 'M')},
       {{0, 1, -10}},
       {{"X", 'A', 989, 21, change(-11)}, {"Y", 'M', 1211, 21, change(11)}}},
      {"a difference of 900 counts as 500: expected score 1",
       {established("X", 1900, 'M'), established("Y", 1000)},
       {{0, 1, 2}},
       {{"X", 'M', 1891, 21, change(-9)}, {"Y", 'A', 1009, 21, change(9)}}},
      {"margins of 12.695 and -7.695 sum just below 5 (float sums of double steps): 0 + 2",
       {established("X", 1024), established("Y1", 1101), established("Y2", 947)},
       {{0, 1, 15}, {0, 2, -11}},
       {{"X", 'A', 1026, 22, change(2)}}},
  };
  for (const Case& c : cases) check(c);
}

TEST(RateStablePlayers, LimitsOnLosses) {
  // The cap applies to the loser alone. In the second case the eight opponents together gain 3 x
  // 20 + 3 x 25 - 2 x 20 = 95, while X loses 80. In the third X loses nothing although Y gains 3.
  const Case cases[] = {
      {"-176 with three games is capped at -50, compensation received or not",
       withOpponents(established("X", 1500, 'M'), 3),
       againstEach({-40, -40, -40}),
       {{"X", 'M', 1450, 23, change(-50)}, {"Y1", 'A', 1059, 21, change(59)}}},
      {"-95 with eight games is capped at -80",
       withOpponents(established("X", 1000), 8),
       againstEach({1, 1, -1, -1, -1, -20, -20, -20}),
       {{"X", 'A', 920, 28, change(-80)},
        {"Y1", 'A', 980, 21, change(-20)},
        {"Y3", 'A', 1020, 21, change(20)},
        {"Y6", 'A', 1025, 21, change(25)}}},
      {"C = 4 with margins -7: a score above expectation loses nothing",
       {established("X", 1000), established("Y", 600, 'B')},
       {{0, 1, 1}},
       {{"X", 'A', 1000, 21, change(0)}, {"Y", 'B', 603, 21, change(3)}}},
  };
  for (const Case& c : cases) check(c);
}

TEST(RateStablePlayers, CompensationForTheOpponentsOfASharpGain) {
  // +90 in six games (limit 60): each opponent's record gets round(90 / 12) = 8, the
  // newcomer's printed rating too.
  std::vector<FieldPlayer> players = withOpponents(established("P", 1000), 5);
  players.push_back({"N", ' ', 0, 0, false});
  // Y5 drew with an equal, so its change of 8 is the compensation alone. Y1 lost by 10, which
  // costs 23, and the 8 brings that to -15.
  const Case c{"compensation 8",
               players,
               againstEach({10, 10, 10, 10, 0, 0}),
               {{"P", 'A', 1090, 26, change(90)},
                {"Y1", 'A', 985, 21, change(-15)},
                {"Y5", 'A', 1008, 21, change(8)},
                {"N", 'I', 1008, 1, kNewcomerChange}}};
  check(c);
}

TEST(RateStablePlayers, LetterSIsKeptAndGivesNoCompensation) {
  // A gain of 180 in six games is far beyond the limit of 60 used above, yet nothing is shared
  // out: Y1 still has 20 games and a change of 0.
  const Case c{"S",
               withOpponents(established("Q", 1000, 'S'), 6),
               againstEach({40, 40, 40, 40, 40, 40}),
               // The opponents' games against Q do not count for them.
               {{"Q", 'S', 1180, 26, change(180)}, {"Y1", 'A', 1000, 20, change(0)}}};
  check(c);
}

TEST(RateUnstablePlayers, WeightedMeanAndTheLetterAfterIt) {
  // The ten earlier games weigh the old rating of 800, and each draw adds the opponent's 1000
  // once. The two cases lie on either side of the switch: 15 games keep letter I, while 16 give
  // the letter for a rating of 875.
  FieldPlayer unstable{"U", 'I', 800, 10};
  const Case cases[] = {
      {"(800 x 10 + 1000 x 5) / 15 = 866.67, 15 games: still I",
       withOpponents(unstable, 5),
       againstEach({0, 0, 0, 0, 0}),
       {{"U", 'I', 867, 15, change(67)}, {"Y1", 'A', 995, 21, change(-5)}}},
      {"(800 x 10 + 1000 x 6) / 16 = 875, 16 games: a rating letter",
       withOpponents(unstable, 6),
       againstEach({0, 0, 0, 0, 0, 0}),
       {{"U", 'B', 875, 16, change(75)}}},
  };
  for (const Case& c : cases) check(c);
}

TEST(RateStablePlayers, PlayersWithoutGamesKeepTheirValues) {
  // Without games the change is 0 and an unstable player keeps letter I, but a newcomer still gets
  // a line, with a rating of 850 and no games.
  const Case c{"no games",
               {established("X", 1000), {"Unstable", 'I', 700, 4}, {"N", ' ', 0, 0, false}},
               {},
               {{"X", 'A', 1000, 20, change(0)},
                {"Unstable", 'I', 700, 4, change(0)},
                {"N", 'I', 850, 0, kNewcomerChange}}};
  check(c);
}

}  // namespace
}  // namespace palvio::rating
