// The standings computation: points, disc balance and tie-breaks rebuilt from the tournament's
// rounds, and the ranking. Pure computation on the tournament: the results are returned,
// nothing is written and the tournament is not changed.
#pragma once

#include <span>
#include <vector>

#include "core/records.h"
#include "core/tournament_state.h"
#include "standings/standings_round_score.h"

namespace palvio::standings {

// The standings after a round.
struct Standings {
  std::vector<core::StandingsEntry> byEntrant;  // one per entrant, in entrant order
  std::vector<core::StandingsEntry> ranking;    // the same ranked; `entrant` names the line
  std::vector<core::RoundScore> roundScores;    // the round's RoundScore block, by entrant
};

// The standings after round `round` (at most 999) of the tournament's field, modes and
// withdrawals. The round's games and scores come from `records`: after result entry the
// tournament still holds the round as it was before. The points of the earlier rounds come
// from the RoundScore blocks of the tournament's rounds and their opponents from their
// records. Rounds not held, or unreadable, count as rounds without games; records naming an
// entrant outside the field are left out. Totals that pass the 16-bit fields stop at their
// ends. roundScores is the block result entry stores after the round's records
// (core::roundFileBytes).
Standings computeStandings(const core::Tournament& tournament, int round,
                           const RoundRecords& records);

// The standings after a round the tournament holds, from its own records.
Standings standingsAfterRound(const core::Tournament& tournament, int round);

// The standings of one round after another, as the site ranks every round: each round added
// once, and the standings after a round in time that grows with the field, not with the rounds
// before it. Buchholz and Sonneborn-Berger count each opponent's total as it stands after the
// round ranked, so they cannot be kept as running sums; what is kept is, for every entrant,
// each opponent met with the games, wins and draws against it, and the tie-breaks are summed
// from those (an entrant meets at most the whole field, however many rounds are played).
class RunningStandings {
 public:
  // The field of `tournament`; every later call takes a tournament of the same field.
  explicit RunningStandings(const core::Tournament& tournament);

  // Counts the next round, nullptr for one not held: the first call adds round 1.
  void addEarlierRound(const core::RoundOnFile* round);

  // As computeStandings with the rounds added so far as the earlier rounds.
  Standings after(const core::Tournament& tournament, int round, const RoundRecords& records) const;

 private:
  // The games of an entrant against one opponent, by how they ended for the entrant.
  struct Tally {
    int opponent;
    int games;
    int wins;
    int draws;
  };
  void tally(int entrant, int opponent, int result);

  int entrantCount_;
  bool teamMode_;
  // Absences are told by round: a game where a side is absent is no meeting.
  core::WithdrawalList withdrawals_;
  int roundsAdded_ = 0;
  std::vector<int> points_;
  std::vector<int> discs_;
  std::vector<std::vector<Tally>> tallies_;  // by entrant, each opponent once, as first met
  // entrant * entrantCount_ + opponent -> its index in tallies_, -1 before they meet
  std::vector<std::int16_t> tallyOf_;
};

// The standings before any game counts: every entrant at 0, ranked for round `round`.
Standings standingsWithoutGames(const core::Tournament& tournament, int round);

// `byEntrant` ranked for round `round`: by the tournament's rankingCriteria (tie_breaks.h) in
// turn, stable; then every entrant withdrawn by the round after `round` moved to the end, the
// latest withdrawal first, so the earliest (the BYE) is last.
std::vector<core::StandingsEntry> rankStandings(const core::Tournament& tournament, int round,
                                                std::span<const core::StandingsEntry> byEntrant);

// Puts `standings` into the state's `standings` and `ranking`; the ranking's lines past the
// field hold the slots after it in slot order.
void assignStandings(core::TournamentState& state, const Standings& standings);

}  // namespace palvio::standings
