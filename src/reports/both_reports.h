// The two reports together, as result entry and leaving rewrite them: Rating.TXT first (the
// rating run reads it), then Risult.TXT, both from the tournament as it stands.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/tournament_state.h"

namespace palvio::reports {

// Takes one report's bytes under its file name and says whether they were kept (saved).
using ReportSink = std::function<bool(std::string_view fileName, const std::string& bytes)>;

// Builds Rating.TXT, hands it to `sink`, then the same for Risult.TXT: each text is let go
// before the next is built, so that a large tournament holds one report at a time. Both are
// handed over whatever the first answer; true when `sink` kept both.
bool buildReports(const core::Tournament& state, const ReportSink& sink);

}  // namespace palvio::reports
