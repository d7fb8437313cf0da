// Entrants who arrive after the first round of a Swiss: added at the end of the list between
// rounds, once the last round's results are confirmed. The entrants already there keep their
// numbers, since the round files name them by their place. A late entrant is absent from the
// rounds already played: the withdrawal list holds it from round 1, back in the next round,
// with no points for each round missed or, when the director says so, a draw's. A field left
// odd gets one more BYE at its end, out from round 0 like the first, so that the Swiss still
// pairs an even field: who sits out when the entrants in play are odd is then the same as
// after a withdrawal (the last of them meets the most recently withdrawn, or a BYE).
#pragma once

#include <optional>
#include <vector>

#include "core/tournament_state.h"

namespace palvio::registration {

// Whether the list takes late entrants now: a Swiss whose last round on file is shown with its
// results confirmed.
bool takesLateEntries(const core::TournamentState& state);

// Whether the withdrawal list has room for `lateEntrants` late entrants and a BYE.
bool lateEntriesFit(const core::Tournament& tournament, int lateEntrants);

// The field with the late entrants and, when their number leaves it odd, a BYE after them.
struct LateField {
  std::vector<core::EntrantName> slots;   // every slot of the grown field
  core::WithdrawalList withdrawals;       // the list with the late entrants' and the BYE's entries
  std::vector<std::int16_t> roundFields;  // the fields of the rounds played so far (Palvio6.Dat)
  bool byeAdded = false;
};

// The field of `tournament` grown to its first `slotCount` roster slots, the late entrants being
// the slots after its entrantCount, absent from rounds 1 .. lastRound with a draw's point for
// each when `drawPoints`. nullopt when the withdrawal list has no room for them.
std::optional<LateField> lateField(const core::Tournament& tournament, int slotCount,
                                   bool drawPoints);

}  // namespace palvio::registration
