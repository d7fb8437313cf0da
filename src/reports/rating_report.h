// The rating report Rating.TXT: for every player, the games that count for the rating, each
// with the opponent's name and the player's disc difference (docs/file_formats.md). The rating
// run reads it back by its separator lines and fixed columns.
#pragma once

#include <string>
#include <string_view>

#include "core/tournament_state.h"
#include "reports/report_inputs.h"

namespace palvio::reports {

inline constexpr std::string_view kRatingReportFile = "Rating.TXT";

// 43 '-': it opens and closes every player's block.
inline constexpr std::string_view kRatingSeparator = "-------------------------------------------";
static_assert(kRatingSeparator.size() == 43);

// The whole report for the reported rounds (report_inputs.h), CP437 with CR LF line ends:
// one block per player (individual: slot order; team: every board 1, then every board 2, then every
// board 3), none for a BYE slot. A game is left out when its opponent is the BYE, in an individual
// event when either player is withdrawn in that round, and when it names no entrant of the
// tournament. A round that could not be read adds nothing.
std::string buildRatingReport(const core::Tournament& state);

}  // namespace palvio::reports
