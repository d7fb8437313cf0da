/*
 * Reads the withdrawal list through a clamped count, so a damaged count cannot lead past the
 * table.
 */
#include "core/withdrawals.h"

namespace palvio::core {

int withdrawalCount(const WithdrawalList& list) {
  if (list.count < 0) return 0;
  return list.count > kMaxWithdrawals ? kMaxWithdrawals : list.count;
}

bool isWithdrawnBy(const WithdrawalList& list, int entrant, int round) {
  int count = withdrawalCount(list);
  for (int i = 0; i < count; ++i) {
    const WithdrawalEntry& entry = list.entries[static_cast<std::size_t>(i)];
    // An entry from round 3 holds for round 3 and later.
    if (entry.entrant == entrant && entry.fromRound <= round) return true;
  }
  return false;
}

}  // namespace palvio::core
