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
  bool showsSign;                             // "+3", "-3"
  int width;  // the columns its number takes (at least) in the text tables
  bool (*appliesIn)(core::RoundRobinMode mode);
};

constexpr bool inEveryTournament(core::RoundRobinMode) {
  return true;
}
constexpr bool inRoundRobins(core::RoundRobinMode mode) {
  return mode != core::RoundRobinMode::kSwiss;
}

inline constexpr RankingCriterion kPoints = {.id = CriterionId::kPoints,
                                             .name = "Points",
                                             .header = "Punti",
                                             .closeHeader = "Punti",
                                             .value = &core::StandingsEntry::points,
                                             .showsSign = false,
                                             .width = 4,
                                             .appliesIn = inEveryTournament};

// In ranking order. A new tie-break is an entry here, its value in core::StandingsEntry and
// its place in the layout of each table that places columns.
inline constexpr std::array<RankingCriterion, 4> kTieBreaks = {{
    {.id = CriterionId::kSonnebornBerger,
     .name = "Sonneborn-Berger",
     .header = "SBorn",
     .closeHeader = "SBorn",
     .value = &core::StandingsEntry::sonnebornBerger,
     .showsSign = false,
     .width = 4,
     .appliesIn = inRoundRobins},
    {.id = CriterionId::kBuchholz,
     .name = "Buchholz",
     .header = "Buholz",
     .closeHeader = "Buholz",
     .value = &core::StandingsEntry::buchholz,
     .showsSign = false,
     .width = 4,
     .appliesIn = inEveryTournament},
    {.id = CriterionId::kLowestOpponent,
     .name = "Lowest opponent",
     .header = "Sc. Buholz",
     .closeHeader = "Sc.Buholz",
     .value = &core::StandingsEntry::lowestOpponentPoints,
     .showsSign = false,
     .width = 4,
     .appliesIn = inEveryTournament},
    {.id = CriterionId::kDiscBalance,
     .name = "Disc balance",
     .header = "Pedine",
     .closeHeader = "Pedine",
     .value = &core::StandingsEntry::discBalance,
     .showsSign = true,
     .width = 5,
     .appliesIn = inEveryTournament},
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
// `criterion` and says what the table needs to draw it there. Every table's tests show both
// kinds of tournament, so a criterion a layout leaves out fails them in a debug build.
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
