/*
 * Settles the games of the current round whose result is known without play, those of the BYE and
 * of absent players, and detects a score that lets the BYE win. Both filling functions walk the
 * range from scoredGames and write results straight into the tournament's pairings, passing over
 * games with typed digits.
 */
#include "standings/bye_games.h"

#include "core/game_result.h"
#include "core/withdrawals.h"
#include "standings/scored_games.h"

namespace palvio::standings {

namespace {

// Record entrants are roster slots in both kinds of tournament (board records name players);
// numbers from a round file may lie outside the roster.
bool isByeSlot(const core::TournamentState& state, int slot) {
  // The range test must come first: a slot of -1 cast to an unsigned index would read far outside
  // the roster.
  return slot >= 0 && slot < core::kRosterSlots &&
         core::isByeEntry(state.roster[static_cast<std::size_t>(slot)]);
}

// The BYE's opponent scores nothing once withdrawn, so the game gives nobody discs.
int opponentDiscs(const core::TournamentState& state, int opponent) {
  // In a team round this number is a player's slot while the list names teams, so the list is
  // consulted for individual tournaments only.
  if (state.teamMode == core::TeamMode::kIndividual &&
      core::isWithdrawnBy(state.withdrawals, opponent, state.currentRound))
    return 0;
  return core::kMaxDiscs;
}

}  // namespace

void fillByeGames(core::TournamentState& state) {
  const GameRange games = scoredGames(state);
  for (int g = games.first; g < games.end; ++g) {
    core::PairingRecord& game = state.pairings[static_cast<std::size_t>(g)];
    if (!core::nothingTyped(game)) continue;
    // With the BYE as white, a black player in play gets 64 to 0, and a withdrawn one 0 to 0.
    if (isByeSlot(state, game.white))
      core::encodeGameResult(core::GameResult::played(opponentDiscs(state, game.black), 0), game);
    else if (isByeSlot(state, game.black))
      core::encodeGameResult(core::GameResult::played(0, opponentDiscs(state, game.white)), game);
  }
}

void fillAbsentGames(core::TournamentState& state) {
  if (state.teamMode == core::TeamMode::kTeams) return;
  using Kind = core::GameResult::Kind;
  const int round = state.currentRound;
  const GameRange games = scoredGames(state);
  for (int g = games.first; g < games.end; ++g) {
    core::PairingRecord& game = state.pairings[static_cast<std::size_t>(g)];
    if (!core::nothingTyped(game)) continue;
    const bool blackAbsent = core::isAbsentIn(state.withdrawals, game.black, round);
    const bool whiteAbsent = core::isAbsentIn(state.withdrawals, game.white, round);
    // A side that is withdrawn but not absent does not bring a game here.
    if (!blackAbsent && !whiteAbsent) continue;
    const bool blackOut = core::isWithdrawnBy(state.withdrawals, game.black, round);
    const bool whiteOut = core::isWithdrawnBy(state.withdrawals, game.white, round);
    // Black in play wins at once; with black out and white in play, white wins; with both out,
    // both lose.
    const Kind kind = !blackOut   ? Kind::kUnplayedBlackWins
                      : !whiteOut ? Kind::kUnplayedWhiteWins
                                  : Kind::kUnplayedBothLose;
    core::encodeGameResult(core::GameResult::unplayed(kind), game);
  }
}

bool byeWins(const core::TournamentState& state, const core::PairingRecord& game) {
  const core::GameResult result = core::decodeGameResult(game);
  if (!result.entered()) return false;
  // The comparison is strict, so a level score such as 0 to 0 is no win for the BYE.
  return (isByeSlot(state, game.black) && result.blackOutcome() > 0) ||
         (isByeSlot(state, game.white) && result.whiteOutcome() > 0);
}

}  // namespace palvio::standings
