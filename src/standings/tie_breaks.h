// What the standings rank by and show: the points, then the tie-breaks in the order the ranking
// asks them. Each tie-break says here when it applies, so that the ranking and every standings
// table (the screen, the printout, Risult.TXT, the site) agree on which a tournament has; each
// table lays out the criteria it is given by their id.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/tournament_state.h"

namespace palvio::standings {

enum class CriterionId { kPoints, kSonnebornBerger, kBuchholz, kLowestOpponent, kDiscBalance };

struct RankingCriterion {
  CriterionId id;
  std::string_view name;
  // The column's header, and its short form where the columns are set close.
  std::string_view header;
  std::string_view closeHeader;
  std::int16_t core::StandingsEntry::*value;  // the higher ranks first
  bool showsSign;                              // "+3", "-3"
  int width;  // the columns its number takes (at least) in the text tables
  bool (*appliesIn)(core::RoundRobinMode mode);
};

constexpr bool inEveryTournament(core::RoundRobinMode) {
  return true;
}
constexpr bool inRoundRobins(core::RoundRobinMode mode) {
  return mode != core::RoundRobinMode::kSwiss;
}

inline constexpr RankingCriterion kPoints = {
    CriterionId::kPoints, "Points", "Punti", "Punti", &core::StandingsEntry::points,
    false,                4,        inEveryTournament};

inline constexpr std::array<RankingCriterion, 4> kTieBreaks = {{
    {CriterionId::kSonnebornBerger, "Sonneborn-Berger", "SBorn", "SBorn",
     &core::StandingsEntry::sonnebornBerger, false, 4, inRoundRobins},
    {CriterionId::kBuchholz, "Buchholz", "Buholz", "Buholz", &core::StandingsEntry::buchholz, false,
     4, inEveryTournament},
    {CriterionId::kLowestOpponent, "Lowest opponent", "Sc. Buholz", "Sc.Buholz",
     &core::StandingsEntry::lowestOpponentPoints, false, 4, inEveryTournament},
    {CriterionId::kDiscBalance, "Disc balance", "Pedine", "Pedine",
     &core::StandingsEntry::discBalance, true, 5, inEveryTournament},
}};

using RankingCriteria = std::vector<const RankingCriterion*>;

// The points, then every tie-break that applies in a tournament of this kind, in ranking order.
RankingCriteria rankingCriteria(core::RoundRobinMode mode);

// Whether `a` ranks before `b` by the criteria, taken in turn; false when they tie on all.
bool ranksBefore(const RankingCriteria& criteria, const core::StandingsEntry& a,
                 const core::StandingsEntry& b);

// The tables have room for the points and three tie-breaks at their ease; more are set close.
enum class ColumnSpacing { kWide, kClose };
ColumnSpacing columnSpacing(const RankingCriteria& criteria);
std::string_view headerIn(const RankingCriterion& criterion, ColumnSpacing spacing);

// Where a table puts each criterion it shows, for either spacing: a Place names its
// `criterion` and says what the table needs to draw it there.
template <typename Place>
struct ColumnLayout {
  std::span<const Place> wide;
  std::span<const Place> close;

  const Place& of(const RankingCriterion& criterion, ColumnSpacing spacing) const {
    const std::span<const Place> places = spacing == ColumnSpacing::kClose ? close : wide;
    const auto found = std::find_if(places.begin(), places.end(), [&](const Place& place) {
      return place.criterion == criterion.id;
    });
    assert(found != places.end() && "a table places every criterion it is given");
    return *found;
  }
};

}  // namespace palvio::standings
