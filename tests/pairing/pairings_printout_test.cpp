// The bytes of the pairings printout.
#include "pairing/pairings_printout.h"

#include <gtest/gtest.h>

#include <string>

#include "screen_rig.h"

namespace palvio::pairing {
namespace {

using palvio::testing::game;
using namespace testing;

// "Bianchi Luca Giovanni Maria" has 27 characters and loses its last four; shorter names are
// padded to the same 23.
TEST(PairingsPrintout, NamesAreCutTo23CharactersSoEveryLineHasTheSameLayout) {
  auto state = std::make_unique<core::TournamentState>();
  seatPlayers(*state, {"Rossi Mario", "Bianchi Luca Giovanni Maria", "Verdi Anna"}, 12);
  // The first argument of game opens the printed line, so entrant 1 stands before entrant 0.
  // Entrant 3, one past the three seated players, prints as the bye.
  state->pairings[0] = game(1, 0);
  state->pairings[1] = game(2, 3);
  EXPECT_EQ(pairingsPrintout(*state),
            "\r\n  *********************** TURNO 12 ***********************\r\n\r\n"
            "  Bianchi Luca Giovanni M __ / __  Rossi Mario            \r\n"
            "  Verdi Anna              __ / __  **-B-Y-E-**            \r\n");
}

TEST(PairingsPrintout, TeamRoundPrintsThreeBoardsPerPairOfTeams) {
  auto state = std::make_unique<core::TournamentState>();
  seatTeams(*state, 4);
  state->currentRound = 3;
  state->pairings[0] = game(2, 0);
  state->pairings[1] = game(1, 3);
  // Pads both names to 23 columns, as the printout does. Board 2 puts the second team first, so
  // teams C and A give C1-A1, A2-C2 and C3-A3.
  auto boardLine = [](const char* first, const char* second) {
    auto name = [](const char* board) {
      std::string text = std::string("Giocatore ") + board;
      text.resize(23, ' ');
      return text;
    };
    return "  " + name(first) + " __ / __  " + name(second) + "\r\n";
  };
  EXPECT_EQ(pairingsPrintout(*state),
            "\r\n  *********************** TURNO  3 ***********************\r\n\r\n" +
                boardLine("C1", "A1") + boardLine("A2", "C2") + boardLine("C3", "A3") +
                boardLine("B1", "D1") + boardLine("D2", "B2") + boardLine("B3", "D3"));
}

}  // namespace
}  // namespace palvio::pairing
