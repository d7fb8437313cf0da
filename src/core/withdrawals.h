// Questions about the withdrawal list that every reader of it asks the same way.
//
// The stored count is taken within 0..99 whatever the state holds, so a damaged list never
// walks past its table.
#pragma once

#include "core/tournament_state.h"

namespace palvio::core {

// The number of entries in use, within 0..99.
int withdrawalCount(const WithdrawalList& list);

// Whether entry i covers `round`: from its fromRound up to the round before its return.
bool coversRound(const WithdrawalList& list, int i, int round);

// True when `entrant` has an entry that covers `round`: one with fromRound <= round that the
// entrant has not come back from by that round.
bool isWithdrawnBy(const WithdrawalList& list, int entrant, int round);

// True when `entrant` is out of `round` by an entry it is due back from: a round it asked to
// miss, or one of a withdrawal it has come back from.
bool isAbsentIn(const WithdrawalList& list, int entrant, int round);

// The points `entrant` gets for a round an entry of it covers (0 for a withdrawal).
int pointsWhileOut(const WithdrawalList& list, int entrant, int round);

// Appends an entry and its terms; the list must have room for it (at most 99 entries).
void appendWithdrawal(WithdrawalList& list, WithdrawalEntry entry, WithdrawalTerms terms = {});

// Whether some entry has a return or points: only then is there a Palvio5.Dat.
bool hasTerms(const WithdrawalList& list);

}  // namespace palvio::core
