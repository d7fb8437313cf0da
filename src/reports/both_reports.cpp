/*
 * Reads the rounds once, builds each report from them and passes it to a sink.
 */
#include "reports/both_reports.h"

#include "reports/rating_report.h"
#include "reports/results_report.h"

namespace palvio::reports {

bool buildReports(const core::TournamentState& state, platform::DataDir& files,
                  const ReportSink& sink) {
  const ReportedRounds rounds = readReportedRounds(state, files);
  // Each answer is stored first, since joining the calls with && would skip the second report.
  const bool ratingKept = sink(kRatingReportFile, buildRatingReport(state, rounds));
  const bool resultsKept = sink(kResultsReportFile, buildResultsReport(state, rounds));
  return ratingKept && resultsKept;
}

// The sink holds `files` by reference and must not outlive it.
ReportSink replacingFilesIn(platform::DataDir& files) {
  return [&files](std::string_view fileName, const std::string& bytes) {
    return files.replaceFile(fileName, bytes);
  };
}

}  // namespace palvio::reports
