/*
 * Exchanges two entrants in a copy of the round's records and reports what the resulting games
 * break. The two steps are separate: withEntrantsExchanged returns a table without judging it, and
 * changeWarnings compares such a table with the one still in the state. The state must therefore
 * keep the old pairings until the warnings have been worked out.
 */
#include "pairing/manual_change.h"

#include <algorithm>
#include <utility>

#include "core/withdrawals.h"
#include "pairing/forbidden_entrants.h"
#include "pairing/pairing_lines.h"

namespace palvio::pairing {

namespace {

bool sameGame(const Pair& a, const Pair& b) {
  return std::minmax(a.black, a.white) == std::minmax(b.black, b.white);
}

bool holdsGame(const core::TournamentState& state, const PairingTable& table, const Pair& game) {
  const int pairs = pairCount(state);
  for (int i = 0; i < pairs; ++i) {
    const core::PairingRecord& record = table[static_cast<std::size_t>(i)];
    if (sameGame({record.black, record.white}, game)) return true;
  }
  return false;
}

// Listed in the withdrawal list at all, as the Swiss engine lets two such entrants meet.
bool listed(const core::TournamentState& state, int entrant) {
  // Only the first `count` entries are in use; the rest of the array must not be matched.
  const int count = core::withdrawalCount(state.withdrawals);
  return std::any_of(state.withdrawals.entries.begin(), state.withdrawals.entries.begin() + count,
                     [&](const core::WithdrawalEntry& entry) { return entry.entrant == entrant; });
}

// The slot range is checked before the roster is indexed; a number without a slot counts as not
// the BYE.
bool isBye(const core::TournamentState& state, int entrant) {
  const int slot = core::firstSlotOf(state, entrant);
  return slot >= 0 && slot < core::kRosterSlots &&
         core::isByeEntry(state.roster[static_cast<std::size_t>(slot)]);
}

bool withdrawnPlayer(const core::TournamentState& state, int entrant) {
  return !isBye(state, entrant) &&
         core::isWithdrawnBy(state.withdrawals, entrant, state.currentRound);
}

bool playedInCycle(const core::TournamentState& state, const PairingHistory& history,
                   const Pair& game) {
  // Rounds from the start of the current cycle up to the one before the current round count. With
  // a start of 3 and current round 5, rounds 3 and 4 are searched. A start of 0 is raised to 1,
  // since round r is read from rounds[r - 1].
  const int cycle = state.currentCycle;
  const int start = cycle >= 1 && cycle <= core::kMaxCycles
                        ? std::max<int>(state.cycleStarts[static_cast<std::size_t>(cycle)], 1)
                        : 1;
  const int last = std::min<int>(state.currentRound - 1, static_cast<int>(history.rounds.size()));
  for (int round = start; round <= last; ++round)
    for (const Pair& earlier : history.rounds[static_cast<std::size_t>(round - 1)])
      if (sameGame(earlier, game)) return true;
  return false;
}

}  // namespace

std::optional<PairingTable> withEntrantsExchanged(const core::TournamentState& state, int a,
                                                  int b) {
  if (a == b) return std::nullopt;
  PairingTable table = state.pairings;
  // These point into the local copy, so the swap leaves the state alone. Only the first place
  // found for each entrant is taken.
  std::int16_t* placeOfA = nullptr;
  std::int16_t* placeOfB = nullptr;
  const int pairs = pairCount(state);
  for (int i = 0; i < pairs; ++i) {
    core::PairingRecord& record = table[static_cast<std::size_t>(i)];
    for (std::int16_t* place : {&record.black, &record.white}) {
      if (*place == a && !placeOfA) placeOfA = place;
      if (*place == b && !placeOfB) placeOfB = place;
    }
  }
  if (!placeOfA || !placeOfB) return std::nullopt;
  // If both places belong to one game, this swap exchanges its colours.
  std::swap(*placeOfA, *placeOfB);
  // The board records are derived from the matches, so they are refilled after the swap; before it
  // they would show the old teams.
  if (state.teamMode == core::TeamMode::kTeams) fillTeamBoardRecords(table, state.entrantCount);
  return table;
}

std::vector<WarnedGame> changeWarnings(const core::TournamentState& state,
                                       const PairingTable& changed) {
  const PairingHistory history = pairingHistory(state, state.currentRound);
  const std::vector<Pair> forbidden = forbiddenEntrantPairs(state);
  std::vector<WarnedGame> warnings;
  const int pairs = pairCount(state);
  for (int i = 0; i < pairs; ++i) {
    const core::PairingRecord& record = changed[static_cast<std::size_t>(i)];
    const Pair game{record.black, record.white};
    // Games the round already held are skipped, so a mere change of colours brings no warning.
    if (holdsGame(state, state.pairings, game)) continue;
    const bool listedA = listed(state, game.black);
    const bool listedB = listed(state, game.white);
    if (!(listedA && listedB) && playedInCycle(state, history, game))
      warnings.push_back({game, ChangeWarning::kRepeat});
    const auto [low, high] = std::minmax(game.black, game.white);
    // `forbidden` holds the lower number first and is sorted by black, then white; the key and
    // this comparison must follow the same order or the search misses pairs.
    if (!listedA && !listedB &&
        std::ranges::binary_search(forbidden, Pair{low, high}, [](const Pair& x, const Pair& y) {
          return std::pair(x.black, x.white) < std::pair(y.black, y.white);
        }))
      warnings.push_back({game, ChangeWarning::kForbidden});
    // withdrawnPlayer is false for the BYE, so without the two isBye tests a withdrawn entrant
    // against the BYE would be reported.
    if (withdrawnPlayer(state, game.black) != withdrawnPlayer(state, game.white) &&
        !isBye(state, game.black) && !isBye(state, game.white))
      warnings.push_back({game, ChangeWarning::kWithdrawnAgainstActive});
  }
  return warnings;
}

}  // namespace palvio::pairing
