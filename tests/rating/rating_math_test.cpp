/*
 * Feeds tables of inputs, or a few direct calls, to the four rating functions and compares exact
 * results. The tables put values around the thresholds, so a comparison moved by one step fails a
 * row. No state passes between tests.
 */
#include "rating/rating_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace palvio::rating {
namespace {

TEST(RoundHalfAway, RoundsHalvesAwayFromZero) {
  struct Case {
    double x;
    int expected;
  };
  // Results stop at the 16-bit limits: 1e9 gives 32767 and -1e9 gives -32768, while NaN gives 0.
  const Case cases[] = {
      {12.5, 13},
      {12.49, 12},
      {-0.5, -1},
      {2.5, 3},
      {-2.5, -3},
      {-2.49, -2},
      {0.0, 0},
      {-0.49, 0},
      {866.6667, 867},
      // The half is added in double: the float just below one half stays below.
      {std::nextafter(0.5f, 0.0f), 0},
      {1e9, 32767},
      {-1e9, -32768},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(roundHalfAway(c.x), c.expected) << c.x;
}

TEST(MarginBonus, StepsAtTheBandEdges) {
  struct Case {
    int discs;
    int bonus;
  };
  const Case cases[] = {{1, 0},   {4, 0},   {5, 5},   {12, 5},  {13, 10},
                        {24, 10}, {25, 15}, {39, 15}, {40, 20}, {64, 20}};
  for (const Case& c : cases) EXPECT_EQ(marginBonus(c.discs), c.bonus) << c.discs;
}

TEST(GameResult, WinDrawLoss) {
  EXPECT_EQ(gameResult(3), 1.0f);
  EXPECT_EQ(gameResult(0), 0.5f);
  EXPECT_EQ(gameResult(-1), 0.0f);
}

TEST(CategoryFromGames, GamesThenBands) {
  struct Case {
    int games;
    int rating;
    int category;
  };
  // Zero games gives category 0; 1 to 15, or a negative count, gives 1 whether the rating is 300
  // or 1500. From 16 games the rating decides: 499 gives 2, 500 gives 3.
  const Case cases[] = {{0, 1500, 0},  {1, 1500, 1},  {15, 300, 1}, {-3, 900, 1},
                        {16, 499, 2},  {16, 500, 3},  {16, 899, 3}, {16, 900, 4},
                        {16, 1199, 4}, {16, 1200, 5}, {40, -20, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(categoryFromGames(c.games, c.rating), c.category) << c.games << " " << c.rating;
}

}  // namespace
}  // namespace palvio::rating
