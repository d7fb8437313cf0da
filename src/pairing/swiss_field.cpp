/*
 * Gathers what one pairing run needs into a SwissField and answers the run's queries from it. The
 * withdrawals are read first, because the handling of earlier games and of forbidden pairs depends
 * on who is still listed; the history then sizes and fills the rematch table, and the forbidden
 * pairs are added on top. After that the queries only read the field. A new cycle reuses a built
 * field, replacing its rematch bars but keeping its record of whites.
 */
#include "pairing/swiss_field.h"

#include <algorithm>

#include "pairing/forbidden_entrants.h"

namespace palvio::pairing {

namespace {

bool inPlay(int x, int n) {
  return x >= 0 && x < n;
}

// A rankOf of -1 marks an entrant not placed yet, which is how repeats are dropped and gaps
// filled. With four entrants and a ranking of 2, 7, 2, 0 the order becomes 2, 0, 1, 3.
void fillOrder(SwissField& field, const core::TournamentState& state) {
  const int n = field.entrantCount;
  field.rankOf.assign(static_cast<std::size_t>(n), -1);
  field.order.reserve(static_cast<std::size_t>(n));
  auto place = [&](int x) {
    field.rankOf[static_cast<std::size_t>(x)] = static_cast<int>(field.order.size());
    field.order.push_back(x);
  };
  for (int position = 0; position < n && position < core::kStandingsSlots; ++position) {
    int x = state.ranking[static_cast<std::size_t>(position)].entrant;
    if (inPlay(x, n) && field.rankOf[static_cast<std::size_t>(x)] < 0) place(x);
  }
  for (int x = 0; x < n; ++x)
    if (field.rankOf[static_cast<std::size_t>(x)] < 0) place(x);
}

void fillWithdrawals(SwissField& field, const core::TournamentState& state) {
  const int n = field.entrantCount;
  const int count = std::clamp<int>(state.withdrawals.count, 0, core::kMaxWithdrawals);
  // Ended entries are copied too, since isWithdrawnBy is also asked about earlier rounds, when
  // they still applied.
  field.withdrawals.assign(state.withdrawals.entries.begin(),
                           state.withdrawals.entries.begin() + count);
  for (int i = 0; i < count; ++i)
    field.returnRounds.push_back(state.withdrawals.terms[static_cast<std::size_t>(i)].returnRound);
  field.listed.assign(static_cast<std::size_t>(n), 0);
  for (std::size_t i = 0; i < field.withdrawals.size(); ++i) {
    const core::WithdrawalEntry& entry = field.withdrawals[i];
    // A return round equal to the round being paired already counts as back: with round 6, an
    // entry returning in 6 has ended and one returning in 7 has not.
    const bool ended = field.returnRounds[i] != 0 && field.returnRounds[i] <= field.round;
    if (ended || !inPlay(entry.entrant, n) || field.listed[static_cast<std::size_t>(entry.entrant)])
      continue;
    field.listed[static_cast<std::size_t>(entry.entrant)] = 1;
    field.withdrawnInOrder.push_back(entry.entrant);
  }
}

// Sets both cells of the pair, so mayMeet can look up either order with a single read.
void bar(SwissField& field, int a, int b) {
  const auto size = static_cast<std::size_t>(field.entrantCount);
  field.barred[static_cast<std::size_t>(a) * size + static_cast<std::size_t>(b)] = 1;
  field.barred[static_cast<std::size_t>(b) * size + static_cast<std::size_t>(a)] = 1;
}

void barForbiddenPairs(SwissField& field, const core::TournamentState& state) {
  const int n = field.entrantCount;
  for (const Pair& pair : forbiddenEntrantPairs(state)) {
    if (!inPlay(pair.black, n) || !inPlay(pair.white, n)) continue;
    // Needs `listed` filled and `barred` sized beforehand. Dropping the pair here leaves an active
    // entrant free to be placed against a listed one.
    if (field.listed[static_cast<std::size_t>(pair.black)] ||
        field.listed[static_cast<std::size_t>(pair.white)])
      continue;
    bar(field, pair.black, pair.white);
  }
}

// A pairing in a round one side was out of and has come back from since was no meeting: it
// does not keep them apart once both are in play.
bool outAndBack(const SwissField& field, const Pair& game, int round) {
  // An entrant out in round 3 and back in round 4 may still meet its round 3 opponent later in the
  // cycle. A side that is still listed gives no such release, so an active entrant already paired
  // with a listed bye in this cycle stays barred from it.
  auto back = [&](int x) {
    return !field.listed[static_cast<std::size_t>(x)] && isWithdrawnBy(field, x, round);
  };
  return back(game.black) || back(game.white);
}

void fillHistory(SwissField& field, const PairingHistory& history) {
  const int n = field.entrantCount;
  const auto size = static_cast<std::size_t>(n);
  field.barred.assign(size * size, 0);
  field.whiteRounds.assign(size, {});
  // Rounds from the one being paired onward are ignored even if the history holds them, and a
  // shorter history simply ends the walk early.
  const int lastEarlierRound =
      std::min<int>(field.round - 1, static_cast<int>(history.rounds.size()));
  // Ascending rounds keep each whiteRounds list sorted, which the binary search in whiteHistory
  // relies on.
  for (int round = 1; round <= lastEarlierRound; ++round) {
    for (const Pair& game : history.rounds[static_cast<std::size_t>(round - 1)]) {
      const bool bothInPlay = inPlay(game.black, n) && inPlay(game.white, n);
      // The cycle start limits the rematch bars alone; the whites below are collected from all
      // cycles.
      if (round >= field.cycleStart && bothInPlay && !outAndBack(field, game, round)) {
        bar(field, game.black, game.white);
      }
      // A white against the bye or a withdrawn opponent was no game at all.
      if (inPlay(game.white, n) && !isWithdrawnBy(field, game.black, round))
        field.whiteRounds[static_cast<std::size_t>(game.white)].push_back(round);
    }
  }
}

}  // namespace

RoundBasis currentRoundOf(const core::TournamentState& state) {
  // The basis views the state's standings without owning them, so it must not outlive the state.
  return {state.currentRound, state.standings};
}

SwissField makeSwissField(const core::TournamentState& state, const PairingHistory& history,
                          const RoundBasis& basis) {
  SwissField field;
  field.entrantCount = std::clamp<int>(state.entrantCount, 0, core::kStandingsSlots);
  field.round = basis.round;
  field.cycle = state.currentCycle;
  if (field.cycle >= 1 && field.cycle <= core::kMaxCycles)
    field.cycleStart = std::max<int>(state.cycleStarts[static_cast<std::size_t>(field.cycle)], 1);
  fillWithdrawals(field, state);
  fillOrder(field, state);
  field.points.resize(static_cast<std::size_t>(field.entrantCount));
  const std::size_t scored = std::min(field.points.size(), basis.standings.size());
  for (std::size_t x = 0; x < scored; ++x) field.points[x] = basis.standings[x].points;
  // Must come before barForbiddenPairs, because it resets the whole `barred` table.
  fillHistory(field, history);
  barForbiddenPairs(field, state);
  return field;
}

// Works on its own copy, so the caller's field stays as it was. The whites survive for the colour
// decision, and the higher cycle number moves limitRound on by n - 2 rounds.
SwissField withNewCycle(SwissField field, const core::TournamentState& state) {
  field.cycle = field.cycle + 1;
  field.cycleStart = field.round;
  std::ranges::fill(field.barred, 0);
  barForbiddenPairs(field, state);
  return field;
}

SwissField makeSwissField(const core::TournamentState& state, const PairingHistory& history) {
  return makeSwissField(state, history, currentRoundOf(state));
}

bool mayMeet(const SwissField& field, int a, int b) {
  const auto ua = static_cast<std::size_t>(a);
  const auto ub = static_cast<std::size_t>(b);
  if (field.listed[ua] && field.listed[ub]) return true;
  return !field.barred[ua * static_cast<std::size_t>(field.entrantCount) + ub];
}

bool isWithdrawnBy(const SwissField& field, int x, int r) {
  for (std::size_t i = 0; i < field.withdrawals.size(); ++i) {
    const core::WithdrawalEntry& entry = field.withdrawals[i];
    const std::int16_t back = field.returnRounds[i];
    // The return round itself is not covered: from 3 and back in 5 means out in rounds 3 and 4. An
    // entrant may have several entries, and one that covers r is enough.
    if (entry.entrant == x && entry.fromRound <= r && (back == 0 || r < back)) return true;
  }
  return false;
}

WhiteHistory whiteHistory(const SwissField& field, int x, int beforeRound) {
  const auto& rounds = field.whiteRounds[static_cast<std::size_t>(x)];
  // Finds the first white not before beforeRound; the entries ahead of it are the ones counted.
  // Whites in rounds 1, 3 and 4 asked before round 4 give 2 games, the last in round 3.
  auto end = std::lower_bound(rounds.begin(), rounds.end(), beforeRound);
  WhiteHistory history;
  history.games = static_cast<int>(end - rounds.begin());
  history.lastRound = end == rounds.begin() ? 0 : *(end - 1);
  return history;
}

int limitRound(const SwissField& field) {
  // With 10 entrants this is round 10 in cycle 1 and round 18 in cycle 2.
  return field.cycle * (field.entrantCount - 2) + 2;
}

}  // namespace palvio::pairing
