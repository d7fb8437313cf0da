// What the published site shows, taken from the tournament: the roster, the
// withdrawals and every round with its records and, once its results are in, its scores and
// the standings after it as the standings computation ranks them. Everything the pages say
// comes from here; building the pages reads nothing else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/tournament_state.h"
#include "standings/standings.h"
#include "standings/tie_breaks.h"

namespace palvio::web {

struct SiteRound {
  int number = 0;
  bool roundRobin = false;  // the round's own roundRobinMode is not 0
  bool complete = false;    // its results are entered
  // What its standings are ranked by, and so their columns.
  standings::RankingCriteria criteria;
  // Individual: the games. Team: the team matches (black = team A, white = team B).
  std::vector<core::PairingRecord> games;
  // Team: three boards per match, in match order; the entrants are roster slots.
  std::vector<core::PairingRecord> boards;
  // Entrant -> the position in `games` of the first game that names it, -1 for none: every
  // page asks where each entrant sat in each round.
  std::vector<int> seats;
  // Complete rounds only: the round's RoundScore of every entrant, and the standings after
  // the round in ranked order (`entrant` names whose line it is; empty when not ranked, see
  // siteInput).
  std::vector<core::RoundScore> scores;
  std::vector<core::StandingsEntry> ranking;
  // partite.csv's rows of the round's games, when made with the round (KeptSiteInput), so that
  // a round kept from one refresh to the next is written there without being made again.
  std::optional<std::string> gamesCsvRows;
};

struct SiteInput {
  std::string name;  // UTF-8, trailing spaces dropped
  bool teamMode = false;
  int entrantCount = 0;                   // players, or teams
  std::vector<core::EntrantName> roster;  // the entrants' slots, four per team
  core::WithdrawalList withdrawals;
  std::vector<SiteRound> rounds;  // rounds 1 .. the last round file, in order
  // Each entrant's name as the pages print it, and the link to its page, made once: every
  // page names the entrants again and again.
  std::vector<std::string> names;
  std::vector<std::string> links;
};

// The tournament as the site shows it: roster, withdrawals, its rounds up to the first that
// could not be read, and for every complete round the standings computed for it. Ranking is
// the costly part: from `firstRanked` on, for the latest complete round, which every page of
// the whole tournament shows, and for those the crosstables of the earlier blocks that
// buildSite from `firstRanked` builds show; an earlier round then has its scores and an empty
// ranking, enough for every page but its own standings page (buildSite from the same round).
SiteInput siteInput(const core::Tournament& tournament, int firstRanked = 1);

// A site's input kept from one refresh to the next with what it takes to go on from its
// latest complete round: the rounds up to that one stay, and the input of a tournament that
// differs from the one it was made from only from a later round on is made by adding the rounds
// after it, not all of them again.
class KeptSiteInput {
 public:
  // The input of `tournament` as siteInput(tournament, firstRanked) gives it, every round with
  // its rows of partite.csv (SiteRound::gamesCsvRows), when this holds
  // that of a tournament with the same field and the same rounds before `firstRanked` (or
  // nothing); it is kept, in place of the one held.
  const SiteInput& update(const core::Tournament& tournament, int firstRanked);

 private:
  friend SiteInput siteInput(const core::Tournament& tournament, int firstRanked);
  // The rounds of the input, without their rows of partite.csv.
  void takeRounds(const core::Tournament& tournament, int firstRanked);

  SiteInput input_;
  // Rounds 1 .. roundsKept_ of input_ (none but through update); the rounds after them in the
  // tournament input_ was made from are incomplete.
  int roundsKept_ = 0;
  // The leg that round roundsKept_ left (each round takes its own header's), and the
  // standings after it.
  core::RoundRobinMode roundRobinMode_ = core::RoundRobinMode::kSwiss;
  std::optional<standings::RunningStandings> running_;
};

}  // namespace palvio::web
