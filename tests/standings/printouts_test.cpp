// The printouts of a round with its results and of the standings, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "results_rig.h"
#include "standings/round_printout.h"
#include "standings/standings_printout.h"

namespace palvio::standings {
namespace {

using palvio::testing::game;
using palvio::testing::typedName;

// Each line takes its names from the roster slots the pairing record holds, counted from 0, with
// the record's first entrant on the left. So game(1, 0, "40", "24") prints roster[1], its 24
// letters cut to 23, then 40--24, then roster[0] padded with spaces to the same 23.
TEST(RoundPrintout, NamesAreCutToTwentyThreeCharactersAndTheScoresFollowTheirRecords) {
  core::TournamentState state;
  state.entrantCount = 4;
  state.currentRound = 12;
  state.roster[0] = typedName("Rossi Mario");
  state.roster[1] = typedName("Bartolomeo Castelfranchi");
  state.roster[2] = typedName("Verdi Anna");
  // The bye sits in the roster like a player, so its game needs no special form and its 00 prints
  // as stored.
  state.roster[3] = core::byeEntrantName();
  state.pairings[0] = game(1, 0, "40", "24");
  state.pairings[1] = game(2, 3, "64", "00");

  EXPECT_EQ(roundPrintout(state),
            "\r\n  *********************** TURNO 12 ***********************\r\n\r\n"
            "  Bartolomeo Castelfranch  40--24  Rossi Mario            \r\n"
            "  Verdi Anna               64--00  **-B-Y-E-**            \r\n");
}

// Three players after round 4; entrant 1 withdrawn, so the ranking lists it last.
void threePlayers(core::TournamentState& state, std::int16_t roundRobinMode) {
  state.entrantCount = 3;
  state.currentRound = 4;
  // Callers pass the mode as a number: 0 gives the Swiss table, 2 the one with the SBorn column.
  state.roundRobinMode = static_cast<core::RoundRobinMode>(roundRobinMode);
  state.roster[0] = typedName("Rossi Mario");
  state.roster[1] = typedName("Un nome di ventinove lettere!");
  state.roster[2] = typedName("Verdi Anna");
  // Fields in order: points, disc difference, Sonneborn-Berger, Buholz, Sc. Buholz, and the
  // entrant's roster slot. This row therefore prints as Verdi Anna, slot 2, with 6 points and +30.
  state.ranking[0] = {6, 30, 10, 7, 2, 2};
  state.ranking[1] = {4, 0, 3, 12, 0, 0};
  // Eight points, yet last: the printout must keep the ranking's order and not sort again. The
  // values also try the column widths with a minus sign and four digits.
  state.ranking[2] = {8, -123, 0, 1000, -4, 1};
}

TEST(StandingsPrintout, SwissFormHasNoSonnebornBergerColumn) {
  core::TournamentState state;
  threePlayers(state, 0);
  // The records still carry 10, 3 and 0 as Sonneborn-Berger, and none of them may appear here. A
  // zero disc difference prints as +0.
  EXPECT_EQ(standingsPrintout(state),
            "\r\n  ************************* Classifica del Turno  4\xF8 "
            "*************************\r\n\r\n"
            "   Pos   Nome Giocatore                Punti    Buholz    Sc. Buholz   Pedine\r\n"
            "  ----------------------------------------------------------------------------\r\n"
            "    1\xF8   Verdi Anna                      6         7           2        +30\r\n"
            "    2\xF8   Rossi Mario                     4        12           0         +0\r\n"
            "    3\xF8   Un nome di ventinove lettere!   8      1000          -4       -123\r\n");
}

TEST(StandingsPrintout, RoundRobinFormShowsTheSonnebornBerger) {
  core::TournamentState state;
  threePlayers(state, 2);
  // Same records as the Swiss test; the other columns move closer to make room, so the table keeps
  // its width.
  EXPECT_EQ(standingsPrintout(state),
            "\r\n  ************************* Classifica del Turno  4\xF8 "
            "*************************\r\n\r\n"
            "   Pos   Nome Giocatore                Punti  SBorn  Buholz  Sc.Buholz Pedine\r\n"
            "  ----------------------------------------------------------------------------\r\n"
            "    1\xF8   Verdi Anna                      6      10      7         2     +30\r\n"
            "    2\xF8   Rossi Mario                     4       3     12         0      +0\r\n"
            "    3\xF8   Un nome di ventinove lettere!   8       0   1000        -4    -123\r\n");
}

}  // namespace
}  // namespace palvio::standings
