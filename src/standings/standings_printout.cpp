/*
 * Writes the printout into one string, taking the column titles and the numbers of every line from
 * a single list of criteria, so that both show the same columns in the same order.
 */
#include "standings/standings_printout.h"

#include "standings/append_format.h"
#include "standings/roster_names.h"
#include "standings/standings_text_columns.h"

namespace palvio::standings {

namespace {

constexpr std::size_t kPrintedNameLength = 29;

void appendEntry(std::string& out, const core::TournamentState& state,
                 const RankingCriteria& criteria, int position) {
  const core::StandingsEntry& entry = state.ranking[static_cast<std::size_t>(position)];
  // Positions count from 0, printed ranks from 1. The space after \xF8 ends the hex escape, which
  // would take in a hex digit placed there.
  appendFormat(out, "  %3d\xF8   ", position + 1);
  out += entrantName(state, entry.entrant, kPrintedNameLength);
  appendColumnValues(out, criteria, entry);
  out += "\r\n";
}

}  // namespace

std::string standingsPrintout(const core::TournamentState& state) {
  std::string out;
  appendFormat(out,
               "\r\n  ************************* Classifica del Turno %2d\xF8 "
               "*************************\r\n\r\n",
               state.currentRound);
  const RankingCriteria criteria = rankingCriteria(state.roundRobinMode);
  out += "   Pos   Nome Giocatore                ";
  appendColumnHeaders(out, criteria);
  out += "\r\n";
  out += "  ----------------------------------------------------------------------------\r\n";
  // The ranking holds slots past the field too, so the entrant count ends the loop.
  for (int position = 0; position < core::tableEntrantCount(state); ++position)
    appendEntry(out, state, criteria, position);
  return out;
}

}  // namespace palvio::standings
