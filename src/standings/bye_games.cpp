#include "standings/bye_games.h"

#include <array>

#include "core/withdrawals.h"
#include "standings/score_field.h"
#include "standings/scored_games.h"

namespace palvio::standings {

namespace {

using DiscField = std::array<char, 3>;

constexpr DiscField kNotEntered = {'.', '.', '\0'};
constexpr DiscField kNoDiscs = {'0', '0', '\0'};
constexpr DiscField kAllDiscs = {'6', '4', '\0'};

// Record entrants are roster slots in both kinds of tournament (board records name players);
// numbers from a round file may lie outside the roster.
bool isByeSlot(const core::TournamentState& state, int slot) {
  return slot >= 0 && slot < core::kRosterSlots &&
         core::isByeEntry(state.roster[static_cast<std::size_t>(slot)]);
}

// The BYE's opponent scores nothing once withdrawn, so the game gives nobody discs.
DiscField opponentDiscs(const core::TournamentState& state, int opponent) {
  if (state.teamMode == core::TeamMode::kIndividual &&
      core::isWithdrawnBy(state.withdrawals, opponent, state.currentRound))
    return kNoDiscs;
  return kAllDiscs;
}

}  // namespace

void fillByeGames(core::TournamentState& state) {
  const GameRange games = scoredGames(state);
  for (int g = games.first; g < games.end; ++g) {
    core::PairingRecord& game = state.pairings[static_cast<std::size_t>(g)];
    if (game.blackDiscs != kNotEntered || game.whiteDiscs != kNotEntered) continue;
    if (isByeSlot(state, game.white)) {
      game.blackDiscs = opponentDiscs(state, game.black);
      game.whiteDiscs = kNoDiscs;
    } else if (isByeSlot(state, game.black)) {
      game.blackDiscs = kNoDiscs;
      game.whiteDiscs = opponentDiscs(state, game.white);
    }
  }
}

bool byeWins(const core::TournamentState& state, const core::PairingRecord& game) {
  if (!isEntered(game.blackDiscs) || !isEntered(game.whiteDiscs)) return false;
  const int black = discs(game.blackDiscs);
  const int white = discs(game.whiteDiscs);
  return (isByeSlot(state, game.black) && black > white) ||
         (isByeSlot(state, game.white) && white > black);
}

}  // namespace palvio::standings
