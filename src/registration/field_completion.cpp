/*
 * Puts the BYE in its place at the end of the entrant list and derives the withdrawal list and
 * byeMode from the result. completeField changes the roster first; rebuildWithdrawals then finds
 * the BYE by its place there, so it needs the finished roster and the entrant count, not the slot
 * count.
 */
#include "registration/field_completion.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <vector>

#include "core/withdrawals.h"

namespace palvio::registration {

namespace {

core::EntrantName& slotAt(core::TournamentState& state, int slot) {
  return state.roster[static_cast<std::size_t>(slot)];
}

}  // namespace

int completeField(core::TournamentState& state, int slotCount) {
  const int per = core::slotsPerEntrant(state);
  // The entry list never holds more than the loader reads back, nor a part of a team.
  assert(slotCount >= 0 && slotCount <= core::kMaxPlayers && slotCount % per == 0);
  // Where assert is compiled out, this still bounds the count and drops a partial team: 10 slots
  // at 4 per team become 8.
  const int slots = std::clamp(slotCount, 0, core::kMaxPlayers) / per * per;

  int kept = 0;
  for (int first = 0; first < slots; first += per) {
    if (core::isByeEntrant(state, first / per)) continue;
    // `kept` never passes `first`, so moving entrants forward in place overwrites no slot that is
    // still to be read.
    for (int i = 0; i < per; ++i) slotAt(state, kept + i) = slotAt(state, first + i);
    kept += per;
  }
  for (int slot = kept; slot < slots; ++slot) slotAt(state, slot) = core::blankEntrantName();

  // The loader reads no more than 300 slots: a BYE beyond them would be lost on reloading.
  if ((kept / per) % 2 == 1 && kept + per <= core::kMaxPlayers) {
    // Four players with a BYE in slot 1 leave kept at 3; slot 3 gets the BYE and 4 is returned.
    // With five, kept is 4 and none is added.
    for (int i = 0; i < per; ++i) slotAt(state, kept + i) = core::byeEntrantName();
    kept += per;
  }
  return kept;
}

void rebuildWithdrawals(core::TournamentState& state, int entrants, bool keepLaterWithdrawals) {
  std::vector<core::WithdrawalEntry> entries;
  std::vector<core::WithdrawalTerms> terms;
  for (int entrant = 0; entrant < entrants; ++entrant)
    if (core::isByeEntrant(state, entrant)) {
      entries.push_back({static_cast<std::int16_t>(entrant), 0});
      terms.emplace_back();
    }
  const bool byePresent = !entries.empty();
  if (keepLaterWithdrawals) {
    const int count = core::withdrawalCount(state.withdrawals);
    for (int i = 0; i < count; ++i) {
      const core::WithdrawalEntry entry = state.withdrawals.entries[static_cast<std::size_t>(i)];
      // Old entries from round 0 are dropped, and a BYE is skipped because the loop above has
      // already entered it.
      if (entry.fromRound >= 1 && entry.entrant >= 0 && entry.entrant < entrants &&
          !core::isByeEntrant(state, entry.entrant)) {
        entries.push_back(entry);
        terms.push_back(state.withdrawals.terms[static_cast<std::size_t>(i)]);
      }
    }
  }
  // When the list overflows, the last entries are cut; the BYE, entered first, stays.
  const std::size_t count = std::min<std::size_t>(entries.size(), core::kMaxWithdrawals);
  // The old list is cleared only now, after its entries and their matching terms have been copied
  // out.
  state.withdrawals = core::WithdrawalList{};
  std::copy_n(entries.begin(), count, state.withdrawals.entries.begin());
  std::copy_n(terms.begin(), count, state.withdrawals.terms.begin());
  state.withdrawals.count = static_cast<std::int16_t>(count);
  state.byeMode = byePresent ? core::byeModeFor(state.teamMode) : core::ByeMode::kNone;
}

}  // namespace palvio::registration
