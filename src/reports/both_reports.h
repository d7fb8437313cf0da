// The two reports together, as result entry and leaving rewrite them: Rating.TXT first (the
// rating run reads it), then Risult.TXT, both from one reading of the round files.
#pragma once

#include <string>

#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::reports {

// The bytes of Rating.TXT and of Risult.TXT.
struct ReportTexts {
  std::string rating;
  std::string results;
};

ReportTexts buildReports(const core::TournamentState& state, platform::DataDir& files);

}  // namespace palvio::reports
