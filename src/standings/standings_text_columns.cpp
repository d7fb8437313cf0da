/*
 * Lays out the standings' number columns by looking up, for each criterion in turn, the gap that
 * goes before its title or its number in the layout for the spacing in use.
 */
#include "standings/standings_text_columns.h"

#include <array>

#include "standings/append_format.h"

namespace palvio::standings {

namespace {

// Where a column goes: the spaces before its header and before its number.
struct TextColumn {
  CriterionId criterion;
  int headerGap;
  int valueGap;
};

// Gaps run from the end of the column before. Titles and numbers differ in width, so each has its
// own: SBorn ends at 5 + 2 + 5 = 12, its number at 4 + 4 + 4 = 12.
constexpr std::array<TextColumn, 5> kCloseColumns = {{{CriterionId::kPoints, 0, 0},
                                                      {CriterionId::kSonnebornBerger, 2, 4},
                                                      {CriterionId::kBuchholz, 2, 3},
                                                      {CriterionId::kLowestOpponent, 2, 6},
                                                      {CriterionId::kDiscBalance, 1, 3}}};
// Has no place for Sonneborn-Berger, which applies only in round robins, where five criteria call
// for the close layout.
constexpr std::array<TextColumn, 4> kWideColumns = {{{CriterionId::kPoints, 0, 0},
                                                     {CriterionId::kBuchholz, 4, 6},
                                                     {CriterionId::kLowestOpponent, 4, 8},
                                                     {CriterionId::kDiscBalance, 3, 6}}};

// Wide first, then close: both spans have the same type, so swapping them would still compile.
constexpr ColumnLayout<TextColumn> kLayout = {kWideColumns, kCloseColumns};

}  // namespace

void appendColumnHeaders(std::string& out, const RankingCriteria& criteria) {
  const ColumnSpacing spacing = columnSpacing(criteria);
  for (const RankingCriterion* criterion : criteria) {
    out.append(static_cast<std::size_t>(kLayout.of(*criterion, spacing).headerGap), ' ');
    out += headerIn(*criterion, spacing);
  }
}

void appendColumnValues(std::string& out, const RankingCriteria& criteria,
                        const core::StandingsEntry& entry) {
  const ColumnSpacing spacing = columnSpacing(criteria);
  for (const RankingCriterion* criterion : criteria) {
    out.append(static_cast<std::size_t>(kLayout.of(*criterion, spacing).valueGap), ' ');
    const int value = entry.*criterion->value;
    // The width is a minimum and counts the sign: 3 in width 5 becomes three spaces and "+3".
    if (criterion->showsSign)
      appendFormat(out, "%+*d", criterion->width, value);
    else
      appendFormat(out, "%*d", criterion->width, value);
  }
}

}  // namespace palvio::standings
