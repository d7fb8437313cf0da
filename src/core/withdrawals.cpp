/*
 * Answers who is out of a round by scanning the withdrawal list from its start. Every scan is
 * bounded by withdrawalCount and tests rounds through coversRound, so the queries agree on both.
 * An entrant may have several entries, and appending keeps entries and terms at the same index.
 */
#include "core/withdrawals.h"

#include <algorithm>
#include <cassert>

namespace palvio::core {

int withdrawalCount(const WithdrawalList& list) {
  if (list.count < 0) return 0;
  return list.count > kMaxWithdrawals ? kMaxWithdrawals : list.count;
}

bool coversRound(const WithdrawalList& list, int i, int round) {
  const WithdrawalEntry& entry = list.entries[static_cast<std::size_t>(i)];
  const std::int16_t back = list.terms[static_cast<std::size_t>(i)].returnRound;
  // From round 3 with a return in round 5, rounds 3 and 4 are covered; with a return of 0 the
  // entry never ends. The index i is not checked here.
  return entry.fromRound <= round && (back == 0 || round < back);
}

bool isWithdrawnBy(const WithdrawalList& list, int entrant, int round) {
  int count = withdrawalCount(list);
  for (int i = 0; i < count; ++i)
    if (list.entries[static_cast<std::size_t>(i)].entrant == entrant && coversRound(list, i, round))
      return true;
  return false;
}

bool isAbsentIn(const WithdrawalList& list, int entrant, int round) {
  int count = withdrawalCount(list);
  for (int i = 0; i < count; ++i)
    if (list.entries[static_cast<std::size_t>(i)].entrant == entrant &&
        list.terms[static_cast<std::size_t>(i)].returnRound != 0 && coversRound(list, i, round))
      return true;
  return false;
}

int pointsWhileOut(const WithdrawalList& list, int entrant, int round) {
  int count = withdrawalCount(list);
  // If several entries cover the round, the first one in the list sets the points.
  for (int i = 0; i < count; ++i)
    if (list.entries[static_cast<std::size_t>(i)].entrant == entrant && coversRound(list, i, round))
      return list.terms[static_cast<std::size_t>(i)].roundPoints;
  return 0;
}

void appendWithdrawal(WithdrawalList& list, WithdrawalEntry entry, WithdrawalTerms terms) {
  const int count = withdrawalCount(list);
  assert(count < kMaxWithdrawals);
  // Counting from the clamped value also repairs a damaged count: -3 stores at index 0 and leaves
  // count at 1.
  const auto at = static_cast<std::size_t>(std::min(count, kMaxWithdrawals - 1));
  list.entries[at] = entry;
  list.terms[at] = terms;
  list.count = static_cast<std::int16_t>(at + 1);
}

bool hasTerms(const WithdrawalList& list) {
  int count = withdrawalCount(list);
  for (int i = 0; i < count; ++i)
    if (list.terms[static_cast<std::size_t>(i)] != WithdrawalTerms{}) return true;
  return false;
}

}  // namespace palvio::core
