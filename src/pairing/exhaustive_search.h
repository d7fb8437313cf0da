// The exhaustive search of the Swiss engine: the rematch-free pairing of the entrants outside
// the withdrawn block that a depth-first search finds first when, at every slot, it tries the
// allowed pairs (i, j), i < j, from the highest (i, j) down, with the lower number as black.
//
// It runs in polynomial time with no limit on the number of allowed pairs: before it takes a
// pair it makes sure, with Edmonds' matching, that the entrants still free can be paired
// without a rematch, so it never enters a branch that fails, and its first pairing is the one
// the unpruned search would reach.
#pragma once

#include "pairing/swiss.h"
#include "pairing/swiss_field.h"

namespace palvio::pairing {

// Discards whatever the slots hold, places the withdrawn block again and fills the slots
// before it. False when no rematch-free pairing exists; the slots are then unspecified. True
// at once when the block fills every slot.
bool searchPairings(const SwissField& field, PairingSlots& slots);

}  // namespace palvio::pairing
