// What the commands do to the tournament once its files are saved: take a stored round, drop
// the rounds after one, and keep the two reports true to the rounds on file.
//
// The reports always say what confirming the last confirmed round would write, given the
// files as they are: Rating.TXT and Risult.TXT cover every round up to it, with the standings
// after it (and the withdrawals as they now stand). Before any round is confirmed they are
// written only when they are there already, so that a new tournament has none.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::session {

// Round `round` has just been stored with `bytes`: the tournament holds it as a reading of its
// file would give it; the rounds after it stay as they are.
void takeStoredRound(core::TournamentState& state, int round, std::string_view bytes);

// Deletes the round files after `round` (with their drafts), the last first; the tournament
// keeps the rounds up to it, or up to the file that could not be deleted when one stays.
// False then.
[[nodiscard]] bool dropRoundsAfter(core::TournamentState& state, platform::DataDir& files,
                                   int round);

// The two reports as the tournament's rounds and withdrawals give them, Rating.TXT first; a
// report already holding its text is not written again.
bool rewriteReports(const core::Tournament& tournament, platform::DataDir& files);

// After a change to the rounds or the withdrawals: rewriteReports, unless no round is confirmed
// and neither report is there. A report that cannot be saved keeps its old text; the change
// stands all the same, and the next start-up finds the report out of date.
void keepReportsTrue(const core::Tournament& tournament, platform::DataDir& files);

enum class ReportsOnDisk : std::uint8_t { kTrue, kDiffer, kUnreadable };

// Whether Rating.TXT and Risult.TXT, where they are there, are what the rounds on file give.
// With no round file there is nothing to compare them with: they are taken as true, as a
// missing report is (the rating run and the export say themselves that it is missing).
ReportsOnDisk compareReports(const core::Tournament& tournament, platform::DataDir& files);

}  // namespace palvio::session
