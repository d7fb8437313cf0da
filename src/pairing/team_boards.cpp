/*
 * Expands a round's team matches into board games, stored in the same table directly behind the
 * matches.
 */
#include "pairing/team_boards.h"

namespace palvio::pairing {

std::array<core::PairingRecord, 3> teamBoardRecords(int black, int white) {
  auto slot = [](int team, int board) {
    return static_cast<std::int16_t>(core::boardSlot(team, board));
  };
  return {core::newPairingRecord(slot(black, 1), slot(white, 1)),
          core::newPairingRecord(slot(white, 2), slot(black, 2)),
          core::newPairingRecord(slot(black, 3), slot(white, 3))};
}

void fillTeamBoardRecords(PairingTable& pairings, int teams) {
  const int matches = teams / 2;
  // Each match takes one record plus three boards: 10 teams give 5 matches, with boards in slots 5
  // to 19. Writing starts behind the last match, so no match is overwritten before it is read.
  if (matches < 0 || 4 * matches > core::kPairingSlots) return;
  for (int j = 0; j < matches; ++j) {
    const auto& match = pairings[static_cast<std::size_t>(j)];
    const auto boards = teamBoardRecords(match.black, match.white);
    for (int b = 0; b < 3; ++b)
      pairings[static_cast<std::size_t>(matches + 3 * j + b)] = boards[static_cast<std::size_t>(b)];
  }
}

}  // namespace palvio::pairing
