/*
 * Builds the whole printout as one string: a heading, then a line for each record in the
 * scoredGames range, which leaves the team-match records out.
 */
#include "standings/round_printout.h"

#include "core/slot_text.h"
#include "standings/append_format.h"
#include "standings/score_field.h"
#include "standings/scored_games.h"

namespace palvio::standings {

namespace {

constexpr std::size_t kPrintedNameLength = 23;

}  // namespace

std::string roundPrintout(const core::TournamentState& state) {
  std::string out;
  appendFormat(out, "\r\n  *********************** TURNO %2d ***********************\r\n\r\n",
               state.currentRound);
  const GameRange games = scoredGames(state);
  for (int g = games.first; g < games.end; ++g) {
    const core::PairingRecord& game = state.pairings[static_cast<std::size_t>(g)];
    out += "  ";
    // A game's black and white serve as roster slots directly, unlike ranked entrants, which
    // entrantName maps to a slot first.
    out += core::rosterSlotText(state, game.black, kPrintedNameLength);
    out += "  ";
    out += scoreFieldText(game);
    out += "  ";
    out += core::rosterSlotText(state, game.white, kPrintedNameLength);
    out += "\r\n";
  }
  return out;
}

}  // namespace palvio::standings
