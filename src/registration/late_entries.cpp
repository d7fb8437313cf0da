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
  return core::withdrawalCount(tournament.withdrawals) + lateEntrants + 1 <= core::kMaxWithdrawals;
}

std::optional<LateField> lateField(const core::Tournament& tournament, int slotCount,
                                   bool drawPoints) {
  const int per = core::slotsPerEntrant(tournament);
  const int before = core::tableEntrantCount(tournament);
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
  core::WithdrawalList& list = field.withdrawals;
  auto append = [&list](int entrant, int fromRound, core::WithdrawalTerms terms) {
    const auto at = static_cast<std::size_t>(core::withdrawalCount(list));
    list.entries[at] = {static_cast<std::int16_t>(entrant), static_cast<std::int16_t>(fromRound)};
    list.terms[at] = terms;
    list.count = static_cast<std::int16_t>(at + 1);
  };
  const auto back = static_cast<std::int16_t>(tournament.lastRound + 1);
  for (int entrant = before; entrant < listed; ++entrant)
    append(entrant, 1, {back, static_cast<std::int16_t>(drawPoints ? 1 : 0)});
  if (odd) append(listed, 0, {});

  field.roundFields = core::fieldsBeforeLateEntry(tournament, tournament.lastRound);
  return field;
}

}  // namespace palvio::registration
