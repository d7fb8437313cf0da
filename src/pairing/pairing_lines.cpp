/*
 * Lists the current round's games as they are shown line by line: one line for each pair, or the
 * boards of each match in a team event.
 */
#include "pairing/pairing_lines.h"

#include "pairing/team_boards.h"

namespace palvio::pairing {

int linesPerPair(const core::TournamentState& state) {
  return state.teamMode == core::TeamMode::kTeams ? 3 : 1;
}

// Whole division: 9 entrants would give 4 pairs.
int pairCount(const core::TournamentState& state) {
  return core::roundEntrantCount(state, state.currentRound) / 2;
}

std::vector<Pair> pairingLines(const core::TournamentState& state) {
  std::vector<Pair> lines;
  const int pairs = pairCount(state);
  lines.reserve(static_cast<std::size_t>(pairs * linesPerPair(state)));
  for (int i = 0; i < pairs; ++i) {
    const core::PairingRecord& pair = state.pairings[static_cast<std::size_t>(i)];
    if (state.teamMode == core::TeamMode::kIndividual) {
      lines.push_back({pair.black, pair.white});
      continue;
    }
    // The boards are worked out from the two team numbers, so the board records held in the state
    // are not read.
    for (const core::PairingRecord& board : teamBoardRecords(pair.black, pair.white))
      lines.push_back({board.black, board.white});
  }
  return lines;
}

}  // namespace palvio::pairing
