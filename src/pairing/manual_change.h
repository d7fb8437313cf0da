// A paired round changed by hand before any of its results is typed: two entrants exchange
// their places (two players of one game so swap colours), and what the new games would break
// that the Swiss engine would have kept: a game of the current cycle played again, a
// forbidden pair, a withdrawn entrant against one who plays.
//
// In a team event the entrants are teams and the places those of the team matches; the board
// records follow the matches.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/tournament_state.h"
#include "pairing/pairing_history.h"
#include "pairing/team_boards.h"

namespace palvio::pairing {

enum class ChangeWarning : std::uint8_t { kRepeat, kForbidden, kWithdrawnAgainstActive };

struct WarnedGame {
  Pair game;
  ChangeWarning warning = ChangeWarning::kRepeat;
  bool operator==(const WarnedGame&) const = default;
};

// The round's records (state.pairings) with entrants `a` and `b` in each other's place: in
// their games, with the other's colour. Nothing when either has no place among the round's
// pairs or they are the same entrant.
std::optional<PairingTable> withEntrantsExchanged(const core::TournamentState& state, int a, int b);

// What the games of `changed` that the round does not hold already (the same two entrants,
// whatever their colours) break, in the order of the games and, within a game, of
// ChangeWarning. A repeat counts within the current cycle, as the Swiss engine counts it, and
// not between two entrants who are both withdrawn; a forbidden pair counts unless one of the
// two is withdrawn; the BYE is nobody's withdrawn opponent.
std::vector<WarnedGame> changeWarnings(const core::TournamentState& state,
                                       const PairingTable& changed);

}  // namespace palvio::pairing
