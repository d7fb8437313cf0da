// Which pages of the site a change of the tournament can touch: the pages of the rounds from
// the first round that changed on, and the pages of the whole tournament. A refresh that knows
// the tournament its site was built from builds only those (buildSite from that round).
#pragma once

#include "core/tournament_state.h"

namespace palvio::web {

// A long tournament's pages that list every round (an entrant's games, the Swiss crosstable)
// list the block of rounds in play, and every earlier block of kRoundsPerBlock rounds has
// pages of its own, which a new round leaves as they are.
inline constexpr int kRoundsPerBlock = 50;
// The first round of the block that holds `round`.
int blockStart(int round);
// The first round of the first block whose pages a change from round `firstRound` on can
// touch: a block that a new round closes, or that deleted rounds open again, ends just before
// that round.
int firstBlockTouched(int firstRound);

// The rounds the site shows: 1 up to the first that is not held.
int roundsShown(const core::Tournament& tournament);
// The last of them whose results are in (up to round `by`); 0 before any.
int latestCompleteRound(const core::Tournament& tournament, int by = core::kMaxRounds);

// The first round whose pages may differ between the site of `before` and that of `now`: 1
// when anything the site reads besides the rounds differs (the name, the modes, the roster,
// the withdrawals), when one has standings and the other none (every page's navigation
// names the latest standings) or when one has a round played all'italiana and the other none
// (the crosstable's kind); 0 when nothing the site shows differs.
int firstChangedRound(const core::Tournament& before, const core::Tournament& now);

}  // namespace palvio::web
