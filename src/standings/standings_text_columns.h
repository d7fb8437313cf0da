// The number columns of the standings in the text files, the printout and Risult.TXT alike:
// the points and the tie-breaks, after the rank and the name each file writes its own way.
#pragma once

#include <string>

#include "core/records.h"
#include "standings/tie_breaks.h"

namespace palvio::standings {

// The criteria's headers on the heading line, from the points on.
void appendColumnHeaders(std::string& out, const RankingCriteria& criteria);

// The criteria's numbers of `entry`, each right-aligned in its width (wider when it needs it).
void appendColumnValues(std::string& out, const RankingCriteria& criteria,
                        const core::StandingsEntry& entry);

}  // namespace palvio::standings
