/*
 * Answers lookups over a loaded tournament. Rounds are 1-based for callers and sit at index r - 1,
 * and a number outside the tables gets a fallback result instead of an access.
 */
#include "core/tournament_state.h"

#include <algorithm>

namespace palvio::core {

const RoundOnFile* Tournament::round(int r) const {
  if (r < 1 || r > static_cast<int>(rounds.size())) return nullptr;
  const RoundOnFile& held = rounds[static_cast<std::size_t>(r - 1)];
  return held.readable ? &held : nullptr;
}

int Tournament::lastConfirmedRound() const {
  // lastRound can exceed the rounds held, so the smaller of the two bounds the walk down from the
  // newest.
  for (int r = std::min<int>(lastRound, static_cast<int>(rounds.size())); r >= 1; --r)
    if (rounds[static_cast<std::size_t>(r - 1)].resultsConfirmed()) return r;
  return 0;
}

int Tournament::unreadableRound() const {
  for (std::size_t r = 0; r < rounds.size(); ++r)
    if (!rounds[r].readable) return static_cast<int>(r + 1);
  return 0;
}

int roundEntrantCount(const Tournament& state, int round) {
  const int whole = tableEntrantCount(state);
  if (round < 1 || round > static_cast<int>(state.roundFields.size())) return whole;
  // A stored field of 12 under a table count of 10 gives 10, a negative one 0.
  return std::clamp<int>(state.roundFields[static_cast<std::size_t>(round - 1)], 0, whole);
}

bool isByeEntrant(const Tournament& state, int entrant) {
  const int slot = firstSlotOf(state, entrant);
  return slot >= 0 && slot < kRosterSlots &&
         isByeEntry(state.roster[static_cast<std::size_t>(slot)]);
}

}  // namespace palvio::core
