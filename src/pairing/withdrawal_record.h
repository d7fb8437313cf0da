// A withdrawal as the withdrawal screen records it: the player, and the bye entry when the
// list does not hold it yet, appended with the round after the current one as the first round
// missed; then the entrants of the list moved to the end of the ranking, the most recently
// withdrawn first and the first of the list (normally the bye entry) last, which is the order
// the pairing of the next round relies on.
#pragma once

#include <optional>

#include "core/tournament_state.h"

namespace palvio::pairing {

// True when `entrant` has an entry in the list, whatever its fromRound.
bool isListed(const core::WithdrawalList& list, int entrant);

// True when the list has room for the entries a withdrawal of `entrant` appends.
bool withdrawalFits(const core::TournamentState& state, int entrant);

// The list with (entrant, currentRound + 1) appended and, when the field has a bye entry
// (entrant n - 1) that no entry holds, (n - 1, currentRound + 1). nullopt when the list has
// no room for them.
std::optional<core::WithdrawalList> withWithdrawal(const core::TournamentState& state, int entrant);

// Takes the entries from the last to the first and moves each one's entrant to the end of
// ranking[0 .. n - 1], the entries behind it moving up one place; an entrant the ranking
// does not hold there is skipped.
void moveWithdrawnToRankingEnd(core::TournamentState& state);

}  // namespace palvio::pairing
