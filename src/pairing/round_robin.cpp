/*
 * Generates the Berger tables at compile time and pairs a round by finding its row from the
 * distance to the start of the current leg. pairRoundRobinRound leaves the state alone: a new leg
 * exists only in its result, and until that is recorded in the cycle table, later rounds are still
 * measured from the old leg.
 */
#include "pairing/round_robin.h"

#include <array>

namespace palvio::pairing {

namespace {

// The first row pairs k with n + 1 - k, and each later row is derived from the one before. For n =
// 4 the rows are 1-4 2-3, then 4-3 1-2, then 2-4 3-1.
template <int n>
constexpr std::array<std::uint8_t, static_cast<std::size_t>((n - 1) * n)> makeBergerTable() {
  std::array<std::uint8_t, static_cast<std::size_t>((n - 1) * n)> table{};
  for (int k = 1; k <= n / 2; ++k) {
    table[static_cast<std::size_t>(2 * (k - 1))] = static_cast<std::uint8_t>(k);
    table[static_cast<std::size_t>(2 * (k - 1) + 1)] = static_cast<std::uint8_t>(n + 1 - k);
  }
  // Each round turns every number but n on by n/2 places in the cycle 1 .. n-1; n changes
  // side every round, so it keeps its place in the pair while its partner swaps sides.
  for (int row = 1; row < n - 1; ++row) {
    for (int k = 0; k < n / 2; ++k) {
      const auto from = static_cast<std::size_t>((row - 1) * n + 2 * k);
      const auto to = static_cast<std::size_t>(row * n + 2 * k);
      int first = table[from];
      int second = table[from + 1];
      // Taking 1 off before the modulo and adding it back keeps the result in 1 .. n-1. With n =
      // 4, 1 becomes 3, 2 becomes 1 and 3 becomes 2.
      auto turn = [](int v) { return v == n ? n : (v - 1 + n / 2) % (n - 1) + 1; };
      first = turn(first);
      second = turn(second);
      if (first == n || second == n) std::swap(first, second);
      table[to] = static_cast<std::uint8_t>(first);
      table[to + 1] = static_cast<std::uint8_t>(second);
    }
  }
  return table;
}

constexpr auto kTable4 = makeBergerTable<4>();
constexpr auto kTable6 = makeBergerTable<6>();
constexpr auto kTable8 = makeBergerTable<8>();
constexpr auto kTable10 = makeBergerTable<10>();
constexpr auto kTable12 = makeBergerTable<12>();
constexpr auto kTable14 = makeBergerTable<14>();

// roundInLeg counts from 0. With 8 entrants and a leg begun in round 1, round 7 (6) still belongs
// to it and round 8 (7) does not.
bool legIsComplete(int roundInLeg, int n) {
  return roundInLeg >= n - 1;
}

}  // namespace

std::span<const std::uint8_t> bergerTable(int entrantCount) {
  switch (entrantCount) {
    case 4:
      return kTable4;
    case 6:
      return kTable6;
    case 8:
      return kTable8;
    case 10:
      return kTable10;
    case 12:
      return kTable12;
    case 14:
      return kTable14;
    default:
      return {};
  }
}

bool usesBergerTable(const core::TournamentState& state) {
  return state.roundRobinMode != core::RoundRobinMode::kSwiss &&
         !bergerTable(state.entrantCount).empty();
}

RoundRobinRound pairRoundRobinRound(const core::TournamentState& state, int round) {
  const int n = state.entrantCount;
  const auto table = bergerTable(n);
  if (table.empty()) return {};
  // Must come before the lookup below, which uses currentCycle as an index.
  if (state.currentCycle < 1 || state.currentCycle > core::kMaxCycles)
    return {RoundRobinOutcome::kCycleTableFull, {}, {}};
  RoundRobinRound paired{RoundRobinOutcome::kPaired, {}, {}};
  int legStart = state.cycleStarts[static_cast<std::size_t>(state.currentCycle)];
  core::RoundRobinMode mode = state.roundRobinMode;
  // A leg start after the round (a damaged cycle table) is taken as a complete leg, so the
  // round opens a new one instead of reading a row the table does not have.
  if (round < legStart || legIsComplete(round - legStart, n)) {
    const int next = state.currentCycle + 1;
    if (next > core::kMaxCycles) return {RoundRobinOutcome::kCycleTableFull, {}, {}};
    mode = mode == core::RoundRobinMode::kReversedColours ? core::RoundRobinMode::kTableColours
                                                          : core::RoundRobinMode::kReversedColours;
    // Moving the start to this round makes the row offset 0, so the new leg begins at the first
    // row.
    legStart = round;
    paired.outcome = RoundRobinOutcome::kPairedNewLeg;
    paired.newLeg = NewLeg{next, mode};
  }
  const bool reversed = mode == core::RoundRobinMode::kReversedColours;
  // The checks above keep round - legStart within 0 .. n-2. With n = 8, a leg begun in round 8 and
  // round 10, the row starts at number 16.
  const auto row =
      table.subspan(static_cast<std::size_t>((round - legStart) * n), static_cast<std::size_t>(n));
  paired.pairs.reserve(static_cast<std::size_t>(n / 2));
  for (int k = 0; k < n / 2; ++k) {
    // Table numbers count from 1, entrants from 0: the pair 1-4 becomes {0, 3}, or {3, 0} when
    // reversed.
    const int first = row[static_cast<std::size_t>(2 * k)] - 1;
    const int second = row[static_cast<std::size_t>(2 * k + 1)] - 1;
    paired.pairs.push_back(reversed ? Pair{second, first} : Pair{first, second});
  }
  return paired;
}

}  // namespace palvio::pairing
