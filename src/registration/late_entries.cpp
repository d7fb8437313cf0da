/*
 * Builds the grown field of a Swiss as a separate LateField, leaving the tournament itself
 * unchanged. Room in the withdrawal list is checked before anything is copied, because every late
 * entrant takes an entry there, and so does a BYE that evens the field.
 */
#include "registration/late_entries.h"

#include <algorithm>

#include "core/round_fields.h"
#include "core/withdrawals.h"

namespace palvio::registration {

bool takesLateEntries(const core::TournamentState& state) {
  return state.roundRobinMode == core::RoundRobinMode::kSwiss && state.lastRound > 0 &&
         state.currentRound == state.lastRound && state.resultsComplete == 1;
}

bool lateEntriesFit(const core::Tournament& tournament, int lateEntrants) {
  // The extra 1 reserves the BYE's entry even when the grown field turns out even.
  return core::withdrawalCount(tournament.withdrawals) + lateEntrants + 1 <= core::kMaxWithdrawals;
}

std::optional<LateField> lateField(const core::Tournament& tournament, int slotCount,
                                   bool drawPoints) {
  const int per = core::slotsPerEntrant(tournament);
  const int before = core::tableEntrantCount(tournament);
  // Only whole entrants count: at four slots per team, a slotCount of 10 gives 10 / 4 = 2 teams.
  const int listed = std::clamp(slotCount, 0, core::kMaxPlayers) / per;
  if (!lateEntriesFit(tournament, listed - before)) return std::nullopt;

  LateField field;
  field.slots.assign(tournament.roster.begin(), tournament.roster.begin() + listed * per);
  // Room for the BYE is kept by the list, which stops growing a team or a player short of 300.
  const bool odd = listed % 2 == 1 && (listed + 1) * per <= core::kMaxPlayers;
  field.byeAdded = odd;
  if (odd)
    field.slots.insert(field.slots.end(), static_cast<std::size_t>(per), core::byeEntrantName());

  field.withdrawals = tournament.withdrawals;
  // With lastRound 3 the return round is 4.
  const core::WithdrawalTerms missed{static_cast<std::int16_t>(tournament.lastRound + 1),
                                     static_cast<std::int16_t>(drawPoints ? 1 : 0)};
  for (int entrant = before; entrant < listed; ++entrant)
    core::appendWithdrawal(field.withdrawals, {static_cast<std::int16_t>(entrant), 1}, missed);
  // The BYE's number is the place after the last entrant: 7 when entrants 0 to 6 are listed.
  if (odd) core::appendWithdrawal(field.withdrawals, {static_cast<std::int16_t>(listed), 0});

  field.roundFields = core::fieldsBeforeLateEntry(tournament, tournament.lastRound);
  return field;
}

}  // namespace palvio::registration
