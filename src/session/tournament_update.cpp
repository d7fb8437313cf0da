#include "session/tournament_update.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "core/data_files.h"
#include "core/round_draft.h"
#include "core/round_file.h"
#include "core/tournament_reading.h"
#include "reports/both_reports.h"
#include "reports/rating_report.h"
#include "reports/results_report.h"

namespace palvio::session {

void takeStoredRound(core::TournamentState& state, int round, std::string_view bytes) {
  if (round < 1) return;
  const auto index = static_cast<std::size_t>(round - 1);
  if (state.rounds.size() <= index) state.rounds.resize(index + 1);
  state.rounds[index] = core::parseRound(bytes, state, round);
  state.lastRound = std::max(state.lastRound, static_cast<std::int16_t>(round));
}

bool dropRoundsAfter(core::TournamentState& state, platform::DataDir& files, int round) {
  // From the last round down, and without asking the directory which rounds there are (a
  // look-up that fails reads as a missing file): whichever deletion fails, the rounds on file
  // are those up to it, as the tournament then holds them.
  const platform::DataDir::NameListing listing(files);
  int kept = state.lastRound;
  for (; kept > round; --kept) {
    // The scores typed for the round go with it. A draft that cannot be deleted (the
    // disk-error prompt has told so) is deleted again when its round is next paired.
    std::ignore = core::deleteRoundDraft(files, kept);
    if (!files.removeFile(core::roundFileName(kept))) break;
  }
  if (static_cast<int>(state.rounds.size()) > kept)
    state.rounds.resize(static_cast<std::size_t>(kept));
  // The fields of rounds no longer on file name nothing (Palvio6.Dat is cut at the next pairing).
  if (static_cast<int>(state.roundFields.size()) > kept)
    state.roundFields.resize(static_cast<std::size_t>(kept));
  state.lastRound = static_cast<std::int16_t>(std::min<int>(state.lastRound, kept));
  return kept <= round;
}

bool rewriteReports(const core::Tournament& tournament, platform::DataDir& files) {
  // A report already holding its text is left alone: most changes (a round paired forward)
  // leave both as they are.
  return reports::buildReports(tournament,
                               [&files](std::string_view name, const std::string& bytes) {
                                 return files.replaceIfDifferent(name, bytes);
                               });
}

void keepReportsTrue(const core::Tournament& tournament, platform::DataDir& files) {
  if (tournament.lastConfirmedRound() == 0 && !files.exists(reports::kRatingReportFile) &&
      !files.exists(reports::kResultsReportFile))
    return;
  std::ignore = rewriteReports(tournament, files);
}

ReportsOnDisk compareReports(const core::Tournament& tournament, platform::DataDir& files) {
  if (tournament.lastRound == 0) return ReportsOnDisk::kTrue;
  ReportsOnDisk outcome = ReportsOnDisk::kTrue;
  const reports::ReportSink compare = [&](std::string_view name, const std::string& bytes) {
    const platform::ReadResult onDisk = files.readFile(name);
    if (onDisk.missing()) {
      // Nothing there says anything false: the next confirmation writes it.
    } else if (!onDisk) {
      outcome = ReportsOnDisk::kUnreadable;
    } else if (*onDisk != bytes && outcome == ReportsOnDisk::kTrue) {
      outcome = ReportsOnDisk::kDiffer;
    }
    return true;
  };
  reports::buildReports(tournament, compare);
  return outcome;
}

}  // namespace palvio::session
