/*
 * Decides whether an entrant may leave or come back and builds the withdrawal list that results.
 * The list functions work on a copy and return nullopt when the change is not allowed or does not
 * fit, so the caller must put the new list into the state for it to count. The ranking function is
 * the exception: it reorders the state's ranking in place, from the withdrawals the state holds at
 * that moment.
 */
#include "pairing/withdrawal_record.h"

#include <algorithm>
#include <optional>

#include "core/withdrawals.h"

namespace palvio::pairing {

namespace {

// The number of a bye entry the list does not hold yet, else -1.
int unlistedBye(const core::TournamentState& state) {
  // Searches from the highest number down, as the bye is normally the last entrant.
  for (int entrant = core::tableEntrantCount(state) - 1; entrant >= 0; --entrant)
    if (core::isByeEntrant(state, entrant) && !isListed(state.withdrawals, entrant)) return entrant;
  return -1;
}

// The first withdrawal also brings in a bye not yet listed, which takes a second entry.
// Withdrawing that bye itself takes just one.
int entriesAppended(const core::TournamentState& state, int entrant) {
  const int bye = unlistedBye(state);
  return bye >= 0 && bye != entrant ? 2 : 1;
}

}  // namespace

bool isListed(const core::WithdrawalList& list, int entrant) {
  const int count = core::withdrawalCount(list);
  return std::any_of(
      list.entries.begin(), list.entries.begin() + count,
      [entrant](const core::WithdrawalEntry& entry) { return entry.entrant == entrant; });
}

bool withdrawalFits(const core::TournamentState& state, int entrant) {
  // With 98 entries and an unlisted bye, another entrant needs two places and is refused, although
  // one is free.
  return core::withdrawalCount(state.withdrawals) + entriesAppended(state, entrant) <=
         core::kMaxWithdrawals;
}

int firstRoundMissed(const core::TournamentState& state) {
  // With round 5 complete the entrant first misses round 6; with results still open it already
  // misses round 5.
  return state.resultsComplete == 1 ? state.currentRound + 1 : state.currentRound;
}

bool isOutOfNextRound(const core::TournamentState& state, int entrant) {
  return core::isWithdrawnBy(state.withdrawals, entrant, state.currentRound + 1);
}

bool mayWithdraw(const core::TournamentState& state, int entrant) {
  const int count = core::withdrawalCount(state.withdrawals);
  for (int i = 0; i < count; ++i) {
    const int back = state.withdrawals.terms[static_cast<std::size_t>(i)].returnRound;
    // An entry blocks while it is open or ends after the next round: at round 5, a return in 6
    // allows a new withdrawal and a return in 7 does not.
    if (state.withdrawals.entries[static_cast<std::size_t>(i)].entrant == entrant &&
        (back == 0 || back > state.currentRound + 1))
      return false;
  }
  return true;
}

std::optional<core::WithdrawalList> withWithdrawal(const core::TournamentState& state,
                                                   int entrant) {
  if (!withdrawalFits(state, entrant)) return std::nullopt;
  const auto fromRound = static_cast<std::int16_t>(firstRoundMissed(state));
  const int bye = unlistedBye(state);
  core::WithdrawalList list = state.withdrawals;
  // The entrant goes in ahead of the bye because withAbsence sets the terms at the first new
  // position.
  core::appendWithdrawal(list, {static_cast<std::int16_t>(entrant), fromRound});
  if (bye >= 0 && bye != entrant)
    core::appendWithdrawal(list, {static_cast<std::int16_t>(bye), fromRound});
  return list;
}

bool mayBeAbsent(const core::TournamentState& state, int entrant) {
  // Complete results make firstRoundMissed the next round, so the return set by withAbsence leaves
  // exactly one round missed.
  return state.resultsComplete == 1 && !core::isByeEntrant(state, entrant) &&
         mayWithdraw(state, entrant) && !isOutOfNextRound(state, entrant);
}

std::optional<core::WithdrawalList> withAbsence(const core::TournamentState& state, int entrant,
                                                bool drawPoints) {
  if (!mayBeAbsent(state, entrant)) return std::nullopt;
  std::optional<core::WithdrawalList> list = withWithdrawal(state, entrant);
  if (!list) return std::nullopt;
  // withWithdrawal appends the entrant first.
  const auto index = static_cast<std::size_t>(core::withdrawalCount(state.withdrawals));
  // After round 5 the entry starts in round 6 and returns in 7.
  list->terms[index] = {static_cast<std::int16_t>(state.currentRound + 2),
                        static_cast<std::int16_t>(drawPoints ? 1 : 0)};
  return list;
}

std::optional<core::WithdrawalList> withReturn(const core::TournamentState& state, int entrant) {
  const int next = state.currentRound + 1;
  if (!isOutOfNextRound(state, entrant) || core::isByeEntrant(state, entrant)) return std::nullopt;
  core::WithdrawalList list = state.withdrawals;
  const int count = core::withdrawalCount(list);
  for (int i = 0; i < count; ++i)
    if (list.entries[static_cast<std::size_t>(i)].entrant == entrant &&
        core::coversRound(list, i, next))
      list.terms[static_cast<std::size_t>(i)].returnRound = static_cast<std::int16_t>(next);
  return list;
}

void moveWithdrawnToRankingEnd(core::TournamentState& state) {
  const auto first = state.ranking.begin();
  const auto end = first + core::tableEntrantCount(state);
  // Each entrant moved goes behind those moved before it, so walking the list backwards leaves its
  // first entry last. Withdrawals of the bye, 3 and 5 end the ranking with 5, 3, bye.
  for (int k = core::withdrawalCount(state.withdrawals) - 1; k >= 0; --k) {
    // An entrant back by the next round is ranked with the others.
    const int back = state.withdrawals.terms[static_cast<std::size_t>(k)].returnRound;
    if (back != 0 && back <= state.currentRound + 1) continue;
    const int entrant = state.withdrawals.entries[static_cast<std::size_t>(k)].entrant;
    auto found = std::find_if(first, end, [entrant](const core::StandingsEntry& entry) {
      return entry.entrant == entrant;
    });
    // Closes the gap by moving the entrants behind up one place, in unchanged order.
    if (found != end) std::rotate(found, found + 1, end);
  }
}

}  // namespace palvio::pairing
