// The results report Risult.TXT: title, number of players, every game of every round with its
// disc scores, and the final standings with their tie-break columns (docs/file_formats.md).
//
// It is also the input of the international export, which finds rounds and games in it by the
// marks and fixed columns below; they are part of the file format, not of its looks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/tournament_state.h"
#include "reports/report_inputs.h"

namespace palvio::reports {

inline constexpr std::string_view kResultsReportFile = "Risult.TXT";

// Every round header holds this run of asterisks; the standings header holds it as well and
// is told apart by kStandingsMark.
inline constexpr std::string_view kRoundMark = "***************";
inline constexpr std::string_view kStandingsMark = "* Classifica";

// A game line: black's name cut to 23 characters, "  ", black's discs, "--", white's discs,
// "  ", white's name cut to 23. Names are printed up to their NUL, so only a full-width name
// keeps these columns; every roster name is.
inline constexpr std::size_t kBlackNameColumn = 0;
inline constexpr std::size_t kBlackDiscsColumn = 25;
inline constexpr std::size_t kWhiteDiscsColumn = 29;
inline constexpr std::size_t kWhiteNameColumn = 33;
inline constexpr std::size_t kGameNameWidth = 23;

// The whole report for the reported rounds (report_inputs.h), with the standings after the
// last of them, CP437 with CR LF line ends. A round that could not be read is left out, header
// included, and a game that names no entrant of the tournament is left out of its round.
std::string buildResultsReport(const core::Tournament& state);

}  // namespace palvio::reports
