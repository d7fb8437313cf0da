// Questions about the withdrawal list that every reader of it asks the same way.
//
// The stored count is taken within 0..99 whatever the state holds, so a damaged list never
// walks past its table.
#pragma once

#include "core/tournament_state.h"

namespace palvio::core {

// The number of entries in use, within 0..99.
int withdrawalCount(const WithdrawalList& list);

// True when `entrant` has an entry with fromRound <= round.
bool isWithdrawnBy(const WithdrawalList& list, int entrant, int round);

}  // namespace palvio::core
