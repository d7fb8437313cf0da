/*
 * Turns a round's ranking criteria into text cells: one function gives the column headings, the
 * other a line's values, both walking the criteria in order so cells and headings match up.
 */
#include "web/standings_columns.h"

#include "web/html_text.h"

namespace palvio::web {

std::vector<std::string> standingsHeaders(const standings::RankingCriteria& criteria) {
  const standings::ColumnSpacing spacing = standings::columnSpacing(criteria);
  std::vector<std::string> headers;
  for (const standings::RankingCriterion* criterion : criteria)
    headers.emplace_back(standings::headerIn(*criterion, spacing));
  return headers;
}

std::vector<std::string> standingsValues(const standings::RankingCriteria& criteria,
                                         const core::StandingsEntry& entry) {
  std::vector<std::string> values;
  for (const standings::RankingCriterion* criterion : criteria) {
    // The criterion holds a pointer to a member of StandingsEntry, and -> binds before .*, so this
    // reads that field from this entry.
    const int value = entry.*criterion->value;
    values.push_back(criterion->showsSign ? signedNumber(value) : number(value));
  }
  return values;
}

}  // namespace palvio::web
