#include "web/site_changes.h"

#include <algorithm>

namespace palvio::web {

namespace {

// What the site reads of the tournament besides its rounds. The forbidden pairs are not on
// it; lastRound is told by the rounds held.
bool sameField(const core::Tournament& a, const core::Tournament& b) {
  return a.tournamentName == b.tournamentName && a.teamMode == b.teamMode &&
         a.roundRobinMode == b.roundRobinMode && a.byeMode == b.byeMode &&
         a.entrantCount == b.entrantCount && a.cycleStarts == b.cycleStarts &&
         a.roster == b.roster && a.withdrawals == b.withdrawals;
}

}  // namespace

int roundsShown(const core::Tournament& tournament) {
  int shown = 0;
  while (tournament.round(shown + 1) != nullptr) ++shown;
  return shown;
}

int latestCompleteRound(const core::Tournament& tournament) {
  for (int number = roundsShown(tournament); number >= 1; --number)
    if (tournament.round(number)->resultsConfirmed()) return number;
  return 0;
}

int firstChangedRound(const core::Tournament& before, const core::Tournament& now) {
  if (!sameField(before, now) ||
      (latestCompleteRound(before) == 0) != (latestCompleteRound(now) == 0))
    return 1;
  const int shownBefore = roundsShown(before);
  const int shownNow = roundsShown(now);
  for (int number = 1; number <= std::min(shownBefore, shownNow); ++number)
    if (!(*before.round(number) == *now.round(number))) return number;
  return shownBefore == shownNow ? 0 : std::min(shownBefore, shownNow) + 1;
}

}  // namespace palvio::web
