// The field of one Swiss pairing run: who is in play, in which ranking order, who has
// withdrawn, who met whom in the current pairing cycle and every entrant's whites. Built once
// from the tournament state and the history of the earlier rounds, so that the queries of the
// pairing run are answered from memory with the same results as reading the round files at
// every query. The forbidden pairs of the tournament bar two active entrants as a game of the
// cycle would, so the greedy pass, the repair and the exhaustive search all honour them.
//
// Entrants are numbered 0 .. entrantCount - 1 (teams in a team event); the bye entry, when
// there is one, is the last entrant and the first withdrawal. Queries take entrant numbers in
// that range.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/tournament_state.h"
#include "pairing/pairing_history.h"

namespace palvio::pairing {

struct SwissField {
  int entrantCount = 0;
  int round = 0;                                   // R, the round being paired
  int cycle = 0;                                   // currentCycle as the state holds it
  int cycleStart = 1;                              // first round whose games forbid a rematch
  std::vector<core::WithdrawalEntry> withdrawals;  // entries 1 .. count, as stored
  std::vector<std::int16_t> returnRounds;          // per entry: the round it ended, 0 if none
  // The entrants in play named by the withdrawal list, in its order, each once: the
  // withdrawn block is built from them. An entry the entrant has come back from by the round
  // being paired names nobody.
  std::vector<int> withdrawnInOrder;
  std::vector<char> listed;  // per entrant: named in the withdrawal list
  std::vector<int> order;    // entrants in ranking order, every entrant exactly once
  std::vector<int> rankOf;   // per entrant: its position in `order`
  std::vector<int> points;   // per entrant: standings points
  // entrantCount x entrantCount: met in the current cycle, or a forbidden pair of two
  // entrants the withdrawal list does not name (a game against the bye or a withdrawn
  // entrant is no game, so it is never forbidden).
  std::vector<char> barred;
  // Per entrant: the rounds, ascending, of its games as white against an opponent not
  // withdrawn by that round (a round twice when the file lists two such games).
  std::vector<std::vector<int>> whiteRounds;
};

// The round a pairing run pairs and the standings whose points it pairs on. The pairing
// command pairs the round after the current one, a first round on cleared standings.
struct RoundBasis {
  int round = 0;
  std::span<const core::StandingsEntry> standings;  // per entrant; missing entries count 0
  bool byHalves = false;  // a first round: the top half of the order against the bottom half
};

// The round the state is at, on the state's own standings.
RoundBasis currentRoundOf(const core::TournamentState& state);

// The field of `basis.round`, from the state's entrants, ranking, withdrawals and cycle table.
// The ranking is taken as an order of entrants: positions naming an entrant out of range or
// named before are skipped, and entrants the ranking leaves out follow in entrant order. The
// withdrawal count is taken within 0 .. 99 and a cycle number outside 1 .. 49 makes every
// earlier round count for rematches.
SwissField makeSwissField(const core::TournamentState& state, const PairingHistory& history,
                          const RoundBasis& basis);
// The same for the round the state is at.
SwissField makeSwissField(const core::TournamentState& state, const PairingHistory& history);

// The field as a new cycle opened at its round would pair it: no earlier game bars a pair,
// only the forbidden pairs do.
SwissField withNewCycle(SwissField field, const core::TournamentState& state);

// True when both are named in the withdrawal list, else when they have not met since the
// start of the current cycle and are not a forbidden pair.
bool mayMeet(const SwissField& field, int a, int b);

// True when x has a withdrawal entry that covers r: fromRound <= r and not back by r (x may be
// any number).
bool isWithdrawnBy(const SwissField& field, int x, int r);

struct WhiteHistory {
  int games = 0;      // games as white over rounds S - 1 down to 1
  int lastRound = 0;  // the most recent of them, 0 when there is none
};

// x's whites in the rounds before S (all cycles), not counting games against an opponent
// withdrawn by the round of the game.
WhiteHistory whiteHistory(const SwissField& field, int x, int beforeRound);

// The round of the current cycle in which the repair tries only the pair made last and no
// exhaustive search is run: currentCycle x (n - 2) + 2.
int limitRound(const SwissField& field);

}  // namespace palvio::pairing
