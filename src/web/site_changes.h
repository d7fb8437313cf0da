// Which pages of the site a change of the tournament can touch: the pages of the rounds from
// the first round that changed on, and the pages of the whole tournament. A refresh that knows
// the tournament its site was built from builds only those (buildSite from that round).
#pragma once

#include "core/tournament_state.h"

namespace palvio::web {

// The rounds the site shows: 1 up to the first that is not held.
int roundsShown(const core::Tournament& tournament);
// The last of them whose results are in; 0 before any.
int latestCompleteRound(const core::Tournament& tournament);

// The first round whose pages may differ between the site of `before` and that of `now`: 1
// when anything the site reads besides the rounds differs (the name, the modes, the roster,
// the withdrawals) or when one has standings and the other none (every page's navigation
// names the latest standings); 0 when nothing the site shows differs.
int firstChangedRound(const core::Tournament& before, const core::Tournament& now);

}  // namespace palvio::web
