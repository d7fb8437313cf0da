// A tournament longer than a block of rounds: an entrant's page and the Swiss crosstable list
// the block in play, and each earlier block has pages of its own that together with them list
// every round once, in order; an earlier block's crosstable is ranked as it stood after it.
#include <gtest/gtest.h>

#include <algorithm>

#include "html_table.h"
#include "site_fixture.h"

namespace palvio::testing {
namespace {

TournamentPlan longTeams() {
  TournamentPlan plan = teamSwiss();
  plan.entrants = 4;
  plan.rounds = 55;
  plan.shuffledPairings = true;
  return plan;
}

// The round numbers a page's games table lists; a team's board rows have none.
std::vector<int> roundsListed(std::string_view page) {
  std::vector<int> rounds;
  for (const auto& row : tableRows(page, "partite"))
    if (!row.empty() && !row[0].empty()) rounds.push_back(std::stoi(row[0]));
  return rounds;
}

std::vector<int> roundRange(int first, int last) {
  std::vector<int> rounds;
  for (int round = first; round <= last; ++round) rounds.push_back(round);
  return rounds;
}

std::string blockName(const std::string& series, int first) {
  const auto digits = [](int n) {
    return (n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n);
  };
  return series + "turni-" + digits(first) + "-" + digits(first + 49) + ".html";
}

TEST(RoundBlocks, AnEntrantsPagesListEveryRoundOnce) {
  const struct {
    TournamentPlan plan;
    std::string series;  // of entrant 1's pages
  } cases[] = {{longSwiss(), "giocatore-001"}, {longTeams(), "squadra-001"}};
  for (const auto& c : cases) {
    PublishedTournament t("blocks", c.plan);
    ASSERT_TRUE(t.publish());
    const int last = c.plan.rounds;
    const int current = (last - 1) / 50 * 50 + 1;
    const std::string page = t.page(c.series + ".html");
    std::vector<int> listed;
    for (int first = 1; first < current; first += 50) {
      const std::string name = blockName(c.series + "-", first);
      EXPECT_NE(page.find("href=\"" + name + "\""), std::string::npos) << name;
      const std::vector<int> block = roundsListed(t.page(name));
      EXPECT_EQ(block, roundRange(first, first + 49)) << name;
      listed.insert(listed.end(), block.begin(), block.end());
    }
    const std::vector<int> latest = roundsListed(page);
    EXPECT_EQ(latest, roundRange(current, last)) << c.series;
    listed.insert(listed.end(), latest.begin(), latest.end());
    EXPECT_EQ(listed, roundRange(1, last)) << c.series;
    EXPECT_FALSE(t.dir.exists("web/" + blockName(c.series + "-", current))) << c.series;
  }
}

TEST(RoundBlocks, AnEarlierBlocksCrosstableIsRankedAfterItsLastRound) {
  PublishedTournament t("blocks", longSwiss());
  ASSERT_TRUE(t.publish());
  const auto names = [](const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> column;
    for (const auto& row : rows)
      if (row.size() > 1 && row[1] != "BYE")
        column.push_back(row[0] + " " + row[1].substr(0, row[1].find(" (")));
    return column;
  };
  const struct {
    std::string crosstable;
    std::string standings;
    std::size_t rounds;
  } cases[] = {{"tabellone-turni-001-050.html", "classifica-050.html", 50},
               {"tabellone-turni-051-100.html", "classifica-100.html", 50},
               {"tabellone.html", "classifica.html", 20}};
  for (const auto& c : cases) {
    const auto rows = tableRows(t.page(c.crosstable), "tabellone");
    ASSERT_FALSE(rows.empty()) << c.crosstable;
    EXPECT_EQ(names(rows), names(tableRows(t.page(c.standings), "classifica"))) << c.crosstable;
    for (const auto& row : rows) EXPECT_EQ(row.size(), c.rounds + 3) << c.crosstable;
  }
  EXPECT_NE(t.page("tabellone.html").find("href=\"tabellone-turni-051-100.html\""),
            std::string::npos);
}

}  // namespace
}  // namespace palvio::testing
