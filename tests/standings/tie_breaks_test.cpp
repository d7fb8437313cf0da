/*
 * Checks how a ranking is ordered, first through the list of criteria that applies in a pairing
 * mode and then through the order in which tied lines come out. The first test compares criterion
 * names and column spacing for three modes. The second feeds two hand-made lines to the ranking
 * and looks at which one comes first. Both are table driven, with a trace that names the failing
 * row.
 */
#include "standings/tie_breaks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "standings/standings.h"

namespace palvio::standings {
namespace {

using core::RoundRobinMode;

TEST(TieBreaksTest, SonnebornBergerCountsOnlyInRoundRobins) {
  struct Case {
    RoundRobinMode mode;
    std::vector<std::string> criteria;
    ColumnSpacing spacing;
  };
  const std::vector<std::string> swiss = {"Points", "Buchholz", "Lowest opponent", "Disc balance"};
  const std::vector<std::string> roundRobin = {"Points", "Sonneborn-Berger", "Buchholz",
                                               "Lowest opponent", "Disc balance"};
  for (const Case& c :
       {Case{RoundRobinMode::kSwiss, swiss, ColumnSpacing::kWide},
        Case{RoundRobinMode::kTableColours, roundRobin, ColumnSpacing::kClose},
        Case{RoundRobinMode::kReversedColours, roundRobin, ColumnSpacing::kClose}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    const RankingCriteria criteria = rankingCriteria(c.mode);
    std::vector<std::string> names;
    for (const RankingCriterion* criterion : criteria) names.emplace_back(criterion->name);
    // Vector equality covers order and length as well as names, so a criterion moved, added or
    // dropped in one mode fails here.
    EXPECT_EQ(names, c.criteria);
    EXPECT_EQ(columnSpacing(criteria), c.spacing);
  }
}

TEST(TieBreaksTest, EachCriterionBreaksTheTiesLeftByTheOnesBefore) {
  struct Line {
    // Fields stand in round-robin ranking order, so a row reads left to right as the ties are
    // broken.
    std::int16_t points, sonnebornBerger, buchholz, lowest, discBalance;
  };
  // Two lines equal on every criterion before the one named; the second is ahead on it and
  // behind on every later one, so it ranks first exactly when that criterion counts.
  struct Case {
    const char* decidedBy;
    RoundRobinMode mode;
    Line first;
    Line second;
    // False has two causes: the criterion does not count in this mode, or the lines tie throughout
    // and keep their input order.
    bool secondRanksFirst;
  };
  // In the later Swiss rows the second line has Sonneborn-Berger 0 against 3. With Buchholz 6
  // against 5 it must still rank first, which would fail if Sonneborn-Berger counted there.
  const Case cases[] = {
      {"points", RoundRobinMode::kSwiss, {4, 9, 9, 9, 9}, {5, 0, 0, 0, -9}, true},
      {"points", RoundRobinMode::kTableColours, {4, 9, 9, 9, 9}, {5, 0, 0, 0, -9}, true},
      {"Sonneborn-Berger", RoundRobinMode::kTableColours, {4, 3, 9, 9, 9}, {4, 4, 0, 0, -9}, true},
      {"Sonneborn-Berger",
       RoundRobinMode::kReversedColours,
       {4, 3, 9, 9, 9},
       {4, 4, 0, 0, -9},
       true},
      {"not Sonneborn-Berger", RoundRobinMode::kSwiss, {4, 3, 9, 9, 9}, {4, 4, 0, 0, -9}, false},
      {"Buchholz", RoundRobinMode::kSwiss, {4, 3, 5, 9, 9}, {4, 0, 6, 0, -9}, true},
      {"Buchholz", RoundRobinMode::kTableColours, {4, 3, 5, 9, 9}, {4, 3, 6, 0, -9}, true},
      {"lowest opponent", RoundRobinMode::kSwiss, {4, 3, 5, 2, 9}, {4, 0, 5, 3, -9}, true},
      {"lowest opponent", RoundRobinMode::kTableColours, {4, 3, 5, 2, 9}, {4, 3, 5, 3, -9}, true},
      {"disc balance", RoundRobinMode::kSwiss, {4, 3, 5, 2, -1}, {4, 0, 5, 2, 1}, true},
      {"disc balance", RoundRobinMode::kTableColours, {4, 3, 5, 2, -1}, {4, 3, 5, 2, 1}, true},
      {"nothing: the order stays", RoundRobinMode::kSwiss, {4, 3, 5, 2, 0}, {4, 0, 5, 2, 0}, false},
      {"nothing: the order stays",
       RoundRobinMode::kTableColours,
       {4, 3, 5, 2, 0},
       {4, 3, 5, 2, 0},
       false},
  };
  auto tournament = std::make_unique<core::Tournament>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.decidedBy) + " in mode " + std::to_string(static_cast<int>(c.mode)));
    tournament->roundRobinMode = c.mode;
    std::vector<core::StandingsEntry> byEntrant;
    // The entry takes disc balance second, unlike Line: {4, 3, 5, 2, -1} goes in as {4, -1, 3, 5,
    // 2, 0}.
    for (const Line& line : {c.first, c.second})
      byEntrant.push_back(
          {line.points, line.discBalance, line.sonnebornBerger, line.buchholz, line.lowest, 0});
    const std::vector<core::StandingsEntry> ranking = rankStandings(*tournament, 1, byEntrant);
    ASSERT_EQ(ranking.size(), 2U);
    // The expected entrant is the zero-based position in byEntrant, 1 for the second line.
    EXPECT_EQ(ranking[0].entrant, c.secondRanksFirst ? 1 : 0);
  }
}

}  // namespace
}  // namespace palvio::standings
