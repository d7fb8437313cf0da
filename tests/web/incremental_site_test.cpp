// The refresh during a run builds only the pages a change can touch: after every command the
// folder must hold exactly what `palvio Web` writes into an empty one, removed pages included.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/game_result.h"
#include "platform/file_names.h"
#include "site_fixture.h"
#include "standings/standings_round_score.h"

namespace palvio::testing {
namespace {

using Snapshot = std::map<std::string, std::string>;

// The pages of the folder. The spares that a replacement leaves (the pages' old contents) are
// left out, each checked to belong to a page that is there.
Snapshot snapshot(const TempDir& dir, const std::string& folder) {
  Snapshot files;
  std::vector<std::string> spares;
  for (const auto& entry : std::filesystem::directory_iterator(dir.file(folder))) {
    const std::string name = entry.path().filename().string();
    if (platform::isTemporaryName(name))
      spares.push_back(name);
    else
      files[name] = dir.read(folder + "/" + name);
  }
  for (const std::string& spare : spares)
    EXPECT_EQ(
        std::ranges::count_if(
            files, [&](const auto& file) { return platform::spareName(file.first) == spare; }),
        1)
        << spare;
  return files;
}

// What `palvio Web` writes for `tournament` into an empty folder.
Snapshot fullBuild(const core::Tournament& tournament) {
  TempDir dir;
  platform::DataDir files(dir.path());
  auto site = platform::subdirectory(files, session::kSiteFolder, true);
  EXPECT_TRUE(site && session::publishSite(tournament, *site));
  return snapshot(dir, "web");
}

core::Tournament firstRounds(core::Tournament tournament, int rounds) {
  tournament.rounds.resize(static_cast<std::size_t>(rounds));
  tournament.lastRound = static_cast<std::int16_t>(rounds);
  return tournament;
}

// The last round as pairing stores it: every result still to be typed.
core::Tournament paired(core::Tournament tournament) {
  for (core::PairingRecord& record : tournament.rounds.back().records)
    core::encodeGameResult(core::GameResult::notEntered(), record);
  return tournament;
}

// Round `round` with its first two games' white sides swapped: the pairing after a step back.
core::Tournament repaired(core::Tournament tournament, int round) {
  auto& records = tournament.rounds[static_cast<std::size_t>(round - 1)].records;
  std::swap(records[0].white, records[1].white);
  return tournament;
}

// Round `round` confirmed again with the deciding game's discs the other way round.
core::Tournament rescored(core::Tournament tournament, int round) {
  core::RoundOnFile& held = tournament.rounds[static_cast<std::size_t>(round - 1)];
  core::PairingRecord& game = held.records[static_cast<std::size_t>(held.decidingRecord)];
  std::swap(game.blackDiscs, game.whiteDiscs);
  standings::RoundRecords records{};
  std::copy_n(held.records.begin(), std::min(held.records.size(), records.size()), records.begin());
  held.scores = standings::scoreRound(tournament, round, records);
  return tournament;
}

core::Tournament withdrawn(core::Tournament tournament, int entrant, int fromRound) {
  tournament.withdrawals.entries[static_cast<std::size_t>(tournament.withdrawals.count++)] = {
      static_cast<std::int16_t>(entrant), static_cast<std::int16_t>(fromRound)};
  return tournament;
}

struct Step {
  const char* command;
  core::Tournament tournament;
};

// A run's commands as the tournament values they leave behind.
std::vector<Step> commands(const core::Tournament& played) {
  std::vector<Step> steps;
  steps.push_back({"start-up", firstRounds(played, 3)});
  steps.push_back({"pair 4", paired(firstRounds(played, 4))});
  steps.push_back({"confirm 4", firstRounds(played, 4)});
  steps.push_back({"pair 5", paired(firstRounds(played, 5))});
  steps.push_back({"change 5 by hand", repaired(paired(firstRounds(played, 5)), 5)});
  steps.push_back({"confirm 5", firstRounds(played, 5)});
  steps.push_back({"step back, pair 4 again", paired(repaired(firstRounds(played, 4), 4))});
  steps.push_back({"withdraw", withdrawn(steps.back().tournament, 2, 5)});
  steps.push_back({"confirm 4", rescored(withdrawn(repaired(firstRounds(played, 4), 4), 2, 5), 4)});
  steps.push_back({"confirm 2 again", rescored(steps.back().tournament, 2)});
  steps.push_back({"nothing", steps.back().tournament});
  steps.push_back({"leave, deleting after 2", firstRounds(steps.back().tournament, 2)});
  return steps;
}

// Across the blocks of rounds of a long tournament: a round that closes a block, a step back
// that opens it again, a change inside an earlier block, leaving with one block.
std::vector<Step> longCommands(const core::Tournament& played) {
  std::vector<Step> steps;
  steps.push_back({"start-up", firstRounds(played, 99)});
  steps.push_back({"pair 100", paired(firstRounds(played, 100))});
  steps.push_back({"confirm 100", firstRounds(played, 100)});
  steps.push_back({"pair 101", paired(firstRounds(played, 101))});
  steps.push_back({"confirm 101", firstRounds(played, 101)});
  steps.push_back({"step back, pair 100 again", paired(repaired(firstRounds(played, 100), 100))});
  steps.push_back({"confirm 100", rescored(repaired(firstRounds(played, 100), 100), 100)});
  steps.push_back({"pair 101", paired(firstRounds(steps.back().tournament, 100))});
  steps.back().tournament.rounds.push_back(paired(firstRounds(played, 101)).rounds.back());
  steps.back().tournament.lastRound = 101;
  steps.push_back({"confirm 75 again", rescored(steps.back().tournament, 75)});
  steps.push_back({"leave, deleting after 30", firstRounds(steps.back().tournament, 30)});
  return steps;
}

// After every step the folder holds what a whole build of its tournament writes.
void expectWholeBuilds(const TournamentPlan& plan, auto commandsOf) {
  PublishedTournament t("steps", plan);
  const core::Tournament played =
      core::readTournament(t.files, t.state->teamMode, t.state->roundRobinMode);
  ASSERT_EQ(::mkdir(t.dir.file("web").c_str(), 0777), 0);
  session::PublishedSite published;
  for (const Step& step : commandsOf(played)) {
    ASSERT_EQ(session::refreshSite(t.files, step.tournament, published),
              session::RefreshOutcome::kRefreshed)
        << plan.name << ": " << step.command;
    const Snapshot whole = fullBuild(step.tournament);
    const Snapshot refreshed = snapshot(t.dir, "web");
    ASSERT_EQ(refreshed.size(), whole.size()) << plan.name << ": " << step.command;
    for (const auto& [name, bytes] : whole) {
      ASSERT_TRUE(refreshed.contains(name)) << plan.name << ": " << step.command << ", " << name;
      EXPECT_EQ(refreshed.at(name), bytes) << plan.name << ": " << step.command << ", " << name;
    }
  }
}

TEST(IncrementalSite, AfterEveryCommandTheFolderIsAWholeBuild) {
  TournamentPlan teams = teamSwiss();
  teams.rounds = 6;
  for (const auto& plan : {swissWithByeAndWithdrawal(), roundRobinTwoLegs(), teams})
    expectWholeBuilds(plan, commands);
}

TEST(IncrementalSite, AcrossTheBlocksOfALongTournament) {
  TournamentPlan swiss;
  swiss.entrants = 9;
  swiss.rounds = 101;
  swiss.shuffledPairings = true;
  swiss.withdrawals = {{3, 80}};
  TournamentPlan teams = teamSwiss();
  teams.entrants = 4;
  teams.rounds = 101;
  teams.shuffledPairings = true;
  for (const auto& plan : {swiss, teams}) expectWholeBuilds(plan, longCommands);
  // The steps reach the pages of earlier blocks.
  PublishedTournament t("blocks", swiss);
  EXPECT_TRUE(
      fullBuild(firstRounds(
                    core::readTournament(t.files, t.state->teamMode, t.state->roundRobinMode), 101))
          .contains("tabellone-turni-051-100.html"));
}

// Confirming the last round leaves the earlier rounds' pages unread and unwritten; a refresh
// that failed leaves the folder unknown, and the next one builds every page again.
TEST(IncrementalSite, OnlyAfterAKnownRefreshAreEarlierRoundsLeftAlone) {
  PublishedTournament t("known", swissWithByeAndWithdrawal());
  const core::Tournament played =
      core::readTournament(t.files, t.state->teamMode, t.state->roundRobinMode);
  ASSERT_EQ(::mkdir(t.dir.file("web").c_str(), 0777), 0);
  session::PublishedSite published;
  ASSERT_EQ(session::refreshSite(t.files, paired(firstRounds(played, 4)), published),
            session::RefreshOutcome::kRefreshed);
  t.dir.write("web/turno-001.html", "the director's own");
  ASSERT_EQ(::mkdir(t.dir.file("web/classifica-004.html").c_str(), 0777), 0);
  EXPECT_EQ(session::refreshSite(t.files, firstRounds(played, 4), published),
            session::RefreshOutcome::kFailed);
  EXPECT_EQ(t.page("turno-001.html"), "the director's own");

  ASSERT_TRUE(std::filesystem::remove(t.dir.file("web/classifica-004.html")));
  ASSERT_EQ(session::refreshSite(t.files, firstRounds(played, 4), published),
            session::RefreshOutcome::kRefreshed);
  EXPECT_EQ(snapshot(t.dir, "web"), fullBuild(firstRounds(played, 4)));

  t.dir.write("web/turno-001.html", "the director's own");
  ASSERT_EQ(session::refreshSite(t.files, paired(firstRounds(played, 5)), published),
            session::RefreshOutcome::kRefreshed);
  EXPECT_EQ(t.page("turno-001.html"), "the director's own");
  EXPECT_EQ(t.page("turno-005.html"), fullBuild(paired(firstRounds(played, 5)))["turno-005.html"]);
}

}  // namespace
}  // namespace palvio::testing
