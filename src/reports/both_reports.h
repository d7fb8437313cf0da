// Rewriting the two reports together, as result entry and leaving do: Rating.TXT first (the
// rating run reads it), then Risult.TXT, both from one reading of the round files.
#pragma once

#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::reports {

// True when both files were saved; each is attempted, and a file that could not be saved is
// left as it was.
[[nodiscard]] bool writeReports(const core::TournamentState& state, platform::DataDir& files);

}  // namespace palvio::reports
