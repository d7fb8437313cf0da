// The tournaments the site's tests play (an individual Swiss with a BYE and a withdrawal, a
// round robin over two legs, a team Swiss, a long Swiss), each in its own directory with the
// site written into web/.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/tournament_reading.h"
#include "core/tournament_state.h"
#include "fixtures/temp_dir.h"
#include "platform/files.h"
#include "platform/subdirectory.h"
#include "played_tournament.h"
#include "session/site_publishing.h"

namespace palvio::testing {

struct PublishedTournament {
  std::string label;
  TempDir dir;
  platform::DataDir files{dir.path()};
  std::unique_ptr<core::TournamentState> state;

  explicit PublishedTournament(std::string name, const TournamentPlan& plan)
      : label(std::move(name)) {
    state = playTournament(plan, files);
  }
  bool publish() {
    auto site = platform::subdirectory(files, session::kSiteFolder, true);
    return site && session::publishSite(
                       core::readTournament(files, state->teamMode, state->roundRobinMode), *site);
  }
  std::string page(const std::string& name) const { return dir.read("web/" + name); }
};

inline TournamentPlan swissWithByeAndWithdrawal() {
  TournamentPlan plan;
  plan.entrants = 9;
  plan.rounds = 5;
  plan.withdrawals = {{3, 4}};  // withdrawn during round 3
  plan.lastRoundUnplayed = true;
  return plan;
}

inline TournamentPlan roundRobinTwoLegs() {
  TournamentPlan plan;
  plan.name = "Girone all'italiana <A&B>";
  plan.entrants = 6;
  plan.roundRobin = true;
  plan.rounds = 10;
  return plan;
}

// Longer than a block of rounds: two earlier blocks and the block in play.
inline TournamentPlan longSwiss() {
  TournamentPlan plan;
  plan.entrants = 9;
  plan.rounds = 120;
  plan.shuffledPairings = true;
  plan.withdrawals = {{3, 70}};
  return plan;
}

inline TournamentPlan teamSwiss() {
  TournamentPlan plan;
  plan.name = "Campionato a squadre";
  plan.entrants = 6;
  plan.teamMode = true;
  plan.rounds = 3;
  return plan;
}

}  // namespace palvio::testing
