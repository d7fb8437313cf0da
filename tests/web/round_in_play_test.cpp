// The site of a tournament whose last round is paired and not yet confirmed: the round's page
// lists its tables with the scores still to come, the index points at it, and every standings
// page is what the site said before the round was paired.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "html_table.h"
#include "site_fixture.h"
#include "web/site.h"

namespace palvio::testing {
namespace {

std::map<std::string, std::string> siteFiles(const core::Tournament& tournament) {
  std::map<std::string, std::string> files;
  for (const web::SiteFile& file : web::buildSite(web::siteInput(tournament)))
    files[file.name] = file.bytes;
  return files;
}

std::map<std::string, std::string> standingsPages(const std::map<std::string, std::string>& site) {
  std::map<std::string, std::string> pages;
  for (const auto& [name, bytes] : site)
    if (name.starts_with("classifica") && name.ends_with(".html")) pages[name] = bytes;
  return pages;
}

TEST(RoundInPlay, TablesWithScoresToComeTheIndexPointingAtThemStandingsAsBefore) {
  TournamentPlan teams = teamSwiss();
  teams.lastRoundUnplayed = true;
  const std::pair<const char*, TournamentPlan> plans[] = {{"swiss", swissWithByeAndWithdrawal()},
                                                          {"teams", teams}};
  for (const auto& [label, plan] : plans) {
    SCOPED_TRACE(label);
    PublishedTournament t(label, plan);
    const core::Tournament paired =
        core::readTournament(t.files, t.state->teamMode, t.state->roundRobinMode);
    const int round = paired.lastRound;
    ASSERT_EQ(round, plan.rounds + 1);
    core::Tournament before = paired;
    before.rounds.pop_back();
    before.lastRound = static_cast<std::int16_t>(round - 1);
    const auto site = siteFiles(paired);
    const auto earlier = siteFiles(before);

    const std::string pageName = "turno-00" + std::to_string(round) + ".html";
    ASSERT_TRUE(site.contains(pageName));
    const std::string& page = site.at(pageName);
    EXPECT_NE(page.find("<p>Risultati non ancora inseriti.</p>"), std::string::npos);
    const auto rows = tableRows(page, "turno");
    const auto matches = static_cast<std::size_t>(plan.entrants / 2);
    // An odd field plays the BYE too.
    EXPECT_EQ(rows.size(),
              plan.teamMode ? 4 * matches : static_cast<std::size_t>((plan.entrants + 1) / 2));
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 4u);
      EXPECT_FALSE(row[1].empty());
      EXPECT_FALSE(row[2].empty());
      EXPECT_EQ(row[3], "-");
    }

    const std::string inPlay = "<p><a href=\"" + pageName + "\">Accoppiamenti del turno " +
                               std::to_string(round) + "</a> - risultati non ancora inseriti</p>";
    EXPECT_NE(site.at("index.html").find(inPlay), std::string::npos) << site.at("index.html");
    EXPECT_EQ(earlier.at("index.html").find("Accoppiamenti del turno"), std::string::npos);

    EXPECT_FALSE(site.contains("classifica-00" + std::to_string(round) + ".html"));
    EXPECT_EQ(standingsPages(site), standingsPages(earlier));
  }
}

}  // namespace
}  // namespace palvio::testing
