#include "web/site_changes.h"

#include <algorithm>

#include "core/data_files.h"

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

// Whether a round the site shows is played all'italiana, each round taking the modes of its
// own header as the site's rounds do (web::siteInput).
bool anyRoundRobinRound(const core::Tournament& tournament, int shown) {
  core::Tournament field;
  field.roundRobinMode = tournament.roundRobinMode;
  for (int number = 1; number <= shown; ++number) {
    core::applyRoundModes(field, *tournament.round(number));
    if (field.roundRobinMode != core::RoundRobinMode::kSwiss) return true;
  }
  return false;
}

}  // namespace

int blockStart(int round) {
  return (round - 1) / kRoundsPerBlock * kRoundsPerBlock + 1;
}

int firstBlockTouched(int firstRound) {
  return blockStart(std::max(1, firstRound - 1));
}

int roundsShown(const core::Tournament& tournament) {
  int shown = 0;
  while (tournament.round(shown + 1) != nullptr) ++shown;
  return shown;
}

int latestCompleteRound(const core::Tournament& tournament, int by) {
  for (int number = std::min(by, roundsShown(tournament)); number >= 1; --number)
    if (tournament.round(number)->resultsConfirmed()) return number;
  return 0;
}

int firstChangedRound(const core::Tournament& before, const core::Tournament& now) {
  if (!sameField(before, now) ||
      (latestCompleteRound(before) == 0) != (latestCompleteRound(now) == 0))
    return 1;
  const int shownBefore = roundsShown(before);
  const int shownNow = roundsShown(now);
  if (anyRoundRobinRound(before, shownBefore) != anyRoundRobinRound(now, shownNow)) return 1;
  for (int number = 1; number <= std::min(shownBefore, shownNow); ++number)
    if (!(*before.round(number) == *now.round(number))) return number;
  return shownBefore == shownNow ? 0 : std::min(shownBefore, shownNow) + 1;
}

}  // namespace palvio::web
