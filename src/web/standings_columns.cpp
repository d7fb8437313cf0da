/*
 * Gives the headings and the values of a standings line as two parallel lists, five columns for a
 * round robin and four otherwise; callers must pass both functions the same flag to keep them
 * aligned.
 */
#include "web/standings_columns.h"

#include "web/html_text.h"

namespace palvio::web {

std::vector<std::string> standingsHeaders(bool roundRobin) {
  if (roundRobin) return {"Punti", "SBorn", "Buholz", "Sc.Buholz", "Pedine"};
  return {"Punti", "Buholz", "Sc. Buholz", "Pedine"};
}

std::vector<std::string> standingsValues(const core::StandingsEntry& entry, bool roundRobin) {
  std::vector<std::string> values{number(entry.points)};
  if (roundRobin) values.push_back(number(entry.sonnebornBerger));
  values.push_back(number(entry.buchholz));
  values.push_back(number(entry.lowestOpponentPoints));
  values.push_back(signedNumber(entry.discBalance));
  return values;
}

}  // namespace palvio::web
