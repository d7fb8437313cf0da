// The Swiss pairing engine ("sistema Italo-Svizzero"): pairs one round in ranking order, top
// against the highest-ranked entrant not yet met in the current cycle, repairs a dead end by
// exchanging partners with an earlier pair, falls back to the exhaustive search, and then
// decides the colours of every pair. Pure computation on the field of the round, which holds
// what the engine needs of the tournament and of the earlier rounds.
#pragma once

#include <optional>
#include <vector>

#include "pairing/pairing_history.h"
#include "pairing/swiss_field.h"

namespace palvio::pairing {

// slots[0 .. n/2 - 1]: black first; before the colours are allocated, the entrant placed
// first is simply the one the pairing put there.
using PairingSlots = std::vector<Pair>;

// used[x] is set once x has a place in the round.
using UsedFlags = std::vector<char>;

// The first entrant in ranking order still unpaired; -1 when all are paired.
int firstUnpaired(const SwissField& field, const UsedFlags& used);

// The first unpaired entrant in ranking order that may meet a; -1 when there is none.
int firstOpponent(const SwissField& field, const UsedFlags& used, int a);

// Pairs the withdrawn entrants with each other from the last slot upward: the latest
// withdrawal first, with the one before it. With an odd number of them the first of the list
// (normally the bye entry) stays out and is paired with the active field. Marks them used and
// returns the index of the last slot left for ordinary pairs (-1 when none is left).
int placeWithdrawnBlock(const SwissField& field, UsedFlags& used, PairingSlots& slots);

enum class GreedyResult { kPaired, kNeedsSearch, kImpossible };

// The pass in ranking order with the exchange repair; slots must hold n/2 pairs. kNeedsSearch
// when a dead end could not be repaired outside the limit round (the slots then hold the
// unfinished pass), kImpossible when that happened in the limit round.
GreedyResult pairGreedily(const SwissField& field, PairingSlots& slots);

// Decides black and white in every slot: fewer whites, then the older last white, then
// points and ranking; the bye and withdrawn entrants never stand first against an active one.
void allocateColours(const SwissField& field, PairingSlots& slots);

// The pairs of the field's round, n/2 of them, black first; nullopt when it cannot be paired
// without a rematch. Needs an even field of 2 to 300 entrants; any other count cannot be
// paired.
std::optional<PairingSlots> pairSwissRound(const SwissField& field);

}  // namespace palvio::pairing
