#include "reports/both_reports.h"

#include "reports/rating_report.h"
#include "reports/results_report.h"

namespace palvio::reports {

bool writeReports(const core::TournamentState& state, platform::DataDir& files) {
  const ReportedRounds rounds = readReportedRounds(state, files);
  const bool ratingSaved = files.replaceFile(kRatingReportFile, buildRatingReport(state, rounds));
  const bool resultsSaved =
      files.replaceFile(kResultsReportFile, buildResultsReport(state, rounds));
  return ratingSaved && resultsSaved;
}

}  // namespace palvio::reports
