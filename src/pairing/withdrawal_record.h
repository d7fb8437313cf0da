// A withdrawal as the withdrawal screen records it: the player, and the bye entry when the
// list does not hold it yet, appended with the first round missed: the round after the current
// one, or the current one itself while it is paired and its results not confirmed (the
// player's game there is then not played); a return, which ends the player's withdrawal with
// the round after the current one; then the entrants of the list moved to the end of the ranking,
// the most recently withdrawn first and the first of the list (normally the bye entry) last, which
// is the order the pairing of the next round relies on.
#pragma once

#include <optional>

#include "core/tournament_state.h"

namespace palvio::pairing {

// True when `entrant` has an entry in the list, whatever its fromRound.
bool isListed(const core::WithdrawalList& list, int entrant);

// True when the list has room for the entries a withdrawal of `entrant` appends.
bool withdrawalFits(const core::TournamentState& state, int entrant);

// The first round a withdrawal made now misses: currentRound + 1 once the current round's
// results are confirmed, else currentRound.
int firstRoundMissed(const core::TournamentState& state);

// Whether the entrant is out of the round after the current one: a withdrawal would change
// nothing, a return would bring it back.
bool isOutOfNextRound(const core::TournamentState& state, int entrant);

// Whether the entrant may be withdrawn: every entry of it, if any, has ended with a return by
// the next round (without returns: the list does not name it).
bool mayWithdraw(const core::TournamentState& state, int entrant);

// The list with (entrant, firstRoundMissed) appended and, when the field has a bye entry that
// no entry holds, (that bye, firstRoundMissed). nullopt when the list has no room for them.
std::optional<core::WithdrawalList> withWithdrawal(const core::TournamentState& state, int entrant);

// Whether the entrant may be marked absent from the next round: that round is not paired yet
// (the current one is confirmed) and the entrant may withdraw.
bool mayBeAbsent(const core::TournamentState& state, int entrant);

// The list with the withdrawal of `entrant` from currentRound + 1 (and the bye entry's, as
// withWithdrawal), back in currentRound + 2, scoring a draw's point for the round missed when
// `drawPoints`, else nothing. nullopt when it may not be absent or the list has no room.
std::optional<core::WithdrawalList> withAbsence(const core::TournamentState& state, int entrant,
                                                bool drawPoints);

// The list with the entrant's entries that cover the next round ended there: it comes back in
// currentRound + 1. nullopt when it is not out of that round, or is the bye entry.
std::optional<core::WithdrawalList> withReturn(const core::TournamentState& state, int entrant);

// Takes the entries that cover the round after the current one from the last to the first and
// moves each one's entrant to the end of ranking[0 .. n - 1], the entries behind it moving up
// one place; an entrant the ranking does not hold there is skipped.
void moveWithdrawnToRankingEnd(core::TournamentState& state);

}  // namespace palvio::pairing
