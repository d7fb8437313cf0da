// The columns of the standings as every standings table shows them: the points, then the
// tie-breaks of the round's ranking (standings/tie_breaks.h). Shared by the standings pages,
// the players' pages and classifica.csv.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"
#include "standings/tie_breaks.h"

namespace palvio::web {

std::vector<std::string> standingsHeaders(const standings::RankingCriteria& criteria);
// The values of one line, as text: the disc balance with its sign.
std::vector<std::string> standingsValues(const standings::RankingCriteria& criteria,
                                         const core::StandingsEntry& entry);

}  // namespace palvio::web
