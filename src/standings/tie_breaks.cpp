/*
 * Picks the criteria a tournament ranks by, compares entries with them, and derives the tables'
 * spacing and titles from their number.
 */
#include "standings/tie_breaks.h"

namespace palvio::standings {

namespace {

// Points and three tie-breaks fit the tables' widths at their ease.
constexpr std::size_t kCriteriaAtEase = 4;

}  // namespace

RankingCriteria rankingCriteria(core::RoundRobinMode mode) {
  RankingCriteria criteria{&kPoints};
  for (const RankingCriterion& tieBreak : kTieBreaks)
    if (tieBreak.appliesIn(mode)) criteria.push_back(&tieBreak);
  return criteria;
}

bool ranksBefore(const RankingCriteria& criteria, const core::StandingsEntry& a,
                 const core::StandingsEntry& b) {
  // The first difference decides: in a Swiss tournament, at 6 points each, Buchholz 20 ranks
  // before 18 whatever the disc balances.
  for (const RankingCriterion* criterion : criteria)
    if (a.*criterion->value != b.*criterion->value)
      return a.*criterion->value > b.*criterion->value;
  // Full ties rank neither way, as the standard sorts require of a comparison.
  return false;
}

ColumnSpacing columnSpacing(const RankingCriteria& criteria) {
  // A Swiss tournament has 4 criteria and stays wide; a round robin has 5.
  return criteria.size() > kCriteriaAtEase ? ColumnSpacing::kClose : ColumnSpacing::kWide;
}

std::string_view headerIn(const RankingCriterion& criterion, ColumnSpacing spacing) {
  return spacing == ColumnSpacing::kClose ? criterion.closeHeader : criterion.header;
}

}  // namespace palvio::standings
