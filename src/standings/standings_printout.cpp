/*
 * Formats state.ranking as it stands, one line per position, and computes no standings itself.
 * roundRobinMode picks the column layout twice, once for the titles and once for the numbers, so a
 * change to one layout must be made in both places.
 */
#include "standings/standings_printout.h"

#include "standings/append_format.h"
#include "standings/roster_names.h"

namespace palvio::standings {

namespace {

constexpr std::size_t kPrintedNameLength = 29;

void appendEntry(std::string& out, const core::TournamentState& state, int position) {
  const core::StandingsEntry& entry = state.ranking[static_cast<std::size_t>(position)];
  // \xF8 is the degree sign in CP437; positions count from 0, so the leader prints as 1.
  appendFormat(out, "  %3d\xF8   ", position + 1);
  out += entrantName(state, entry.entrant, kPrintedNameLength);
  if (state.roundRobinMode != core::RoundRobinMode::kSwiss)
    appendFormat(out, "%4d    %4d   %4d      %4d   %+5d\r\n", entry.points, entry.sonnebornBerger,
                 entry.buchholz, entry.lowestOpponentPoints, entry.discBalance);
  else
    appendFormat(out, "%4d      %4d        %4d      %+5d\r\n", entry.points, entry.buchholz,
                 entry.lowestOpponentPoints, entry.discBalance);
}

}  // namespace

std::string standingsPrintout(const core::TournamentState& state) {
  std::string out;
  appendFormat(out,
               "\r\n  ************************* Classifica del Turno %2d\xF8 "
               "*************************\r\n\r\n",
               state.currentRound);
  out += state.roundRobinMode != core::RoundRobinMode::kSwiss
             ? "   Pos   Nome Giocatore                Punti  SBorn  Buholz  Sc.Buholz Pedine\r\n"
             : "   Pos   Nome Giocatore                Punti    Buholz    Sc. Buholz   Pedine\r\n";
  out += "  ----------------------------------------------------------------------------\r\n";
  // Withdrawn entrants are part of the ranking, so the count is the whole field; the lines past it
  // are left out.
  for (int position = 0; position < core::tableEntrantCount(state); ++position)
    appendEntry(out, state, position);
  return out;
}

}  // namespace palvio::standings
