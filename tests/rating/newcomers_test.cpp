#include "rating/newcomers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rating/rating_fixture.h"

namespace palvio::rating {
namespace {

using testing::databaseFile;
using testing::databaseLine;
using testing::kNewcomerChange;
using testing::kNoChange;
using testing::ratedLines;
using testing::ratingReport;
using testing::ReportBlock;
using testing::rosterName;

const std::string kDate = "01/02/1999";

std::string lineOf(const std::vector<std::string>& lines, std::string_view key) {
  for (const std::string& line : lines)
    if (line.compare(0, 22, text::padOrCut(key, 22)) == 0) return line;
  return "(no line for " + std::string(key) + ")";
}

std::string opponentName(int i) {
  return "Avversario " + std::to_string(i);
}

// A newcomer who played established opponents rated 1000, one game each, with these
// differences; each opponent's block holds the same game from its side.
struct Field {
  std::string report;
  std::string database;
};
Field newcomerAgainstRated(const std::vector<int>& diffs) {
  const std::string newcomer = rosterName("Nuovo Giocatore");
  ReportBlock block{newcomer, {}};
  std::vector<ReportBlock> blocks;
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < diffs.size(); ++i) {
    const std::string opponent = rosterName(opponentName(static_cast<int>(i)), 'A');
    block.games.push_back({opponent, diffs[i]});
    blocks.push_back({opponent, {{newcomer, -diffs[i]}}});
    entries.push_back(databaseLine(opponentName(static_cast<int>(i)), 'A', "", 1000, 30, kNoChange,
                                   "01/02/1998"));
  }
  blocks.insert(blocks.begin(), block);
  return {ratingReport("Torneo", blocks), databaseFile("Precedente", entries)};
}

TEST(RateNewcomers, FinalValueAveragesTheEstimateWithThePerformance) {
  struct Case {
    const char* what;
    std::vector<int> diffs;
    int rating;
  };
  const Case cases[] = {
      // Start value 1000 + (60 / 5) x 10 = 1120, performance 1000 + (3/5 - 0.5) x 1000 = 1100.
      {"start 1120", {30, 30, 10, -5, -5}, 1110},
      // Estimate 1100, performance average + 500.
      {"all won", {10, 10, 10, 10}, 1300},
      // Estimate 900, performance average - 500.
      {"all lost", {-10, -10, -10, -10}, 700},
      // Estimate 1000, performance the average.
      {"half", {10, -10, 10, -10}, 1000},
  };
  for (const Case& c : cases) {
    const Field field = newcomerAgainstRated(c.diffs);
    EXPECT_EQ(lineOf(ratedLines(field.report, field.database), "Nuovo Giocatore"),
              databaseLine("Nuovo Giocatore", 'I', "", c.rating, static_cast<int>(c.diffs.size()),
                           kNewcomerChange, kDate))
        << c.what;
  }
}

TEST(RateNewcomers, StartValueFromRatedOpponentsNeedsNoFurtherPass) {
  const Field field = newcomerAgainstRated({30, 30, 10, -5, -5});
  testing::RatingDir rig;
  rig.writeInputs(field.report, field.database);
  RatingState state = testing::intakeState(rig);
  std::vector<int> passes;
  rateNewcomers(state, [&](int pass) { passes.push_back(pass); });
  EXPECT_EQ(passes, std::vector<int>{0});
}

TEST(RateNewcomers, TwoNewcomersWhoMetOnlyEachOtherStopAtTheBound) {
  // 850/850, 1050/650, 850/850, ... never settles; after the hundredth pass (850/850) the
  // performance gives 850 + 500 and 850 - 500.
  const std::string first = rosterName("Primo");
  const std::string second = rosterName("Secondo");
  const std::string report =
      ratingReport("Torneo", {{first, {{second, 20}}}, {second, {{first, -20}}}});
  testing::RatingDir rig;
  rig.writeInputs(report, std::nullopt);
  RatingState state = testing::intakeState(rig);
  std::vector<int> passes;
  rateNewcomers(state, [&](int pass) { passes.push_back(pass); });
  EXPECT_EQ(state.ratingTable[0].rating, 1100);
  EXPECT_EQ(state.ratingTable[1].rating, 600);
  ASSERT_EQ(passes.size(), 100u);
  EXPECT_EQ(passes.back(), 99);
}

TEST(RateNewcomers, NewcomerWithoutGamesKeepsTheStartValue) {
  const std::string lonely = rosterName("Solitario", ' ', "RAV ");
  const auto lines = ratedLines(ratingReport("Torneo", {{lonely, {}}}), std::nullopt);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], databaseLine("Solitario", 'I', "RAV", 850, 0, kNewcomerChange, kDate));
}

TEST(RateNewcomers, NewcomersAmongThemselvesMoveFromTheStartValue) {
  // A meets only newcomer B; B also draws twice with a 1000-rated player. Start: A 850 (no
  // rated opponent), B 1000. The pair settles near A = B + 200 and B = (A + 2000) / 3 - 66.7,
  // that is A 1200 and B 1000, and the performance pulls both towards their scores.
  const std::string a = rosterName("Alfa");
  const std::string b = rosterName("Beta");
  const std::string rated = rosterName("Gamma", 'A');
  const std::string report = ratingReport(
      "Torneo",
      {{a, {{b, 20}}}, {b, {{a, -20}, {rated, 0}, {rated, 0}}}, {rated, {{b, 0}, {b, 0}}}});
  testing::RatingDir rig;
  rig.writeInputs(report, databaseFile("Precedente", {databaseLine("Gamma", 'A', "", 1000, 30,
                                                                   kNoChange, "01/02/1998")}));
  RatingState state = testing::intakeState(rig);
  rateNewcomers(state);
  // The estimates settle at 1200 and 1000; the performances are 1000 + 500 for A and
  // 1066.67 - 166.67 = 900 for B.
  EXPECT_EQ(state.ratingTable[0].rating, 1350);
  EXPECT_EQ(state.ratingTable[1].rating, 950);
}

}  // namespace
}  // namespace palvio::rating
