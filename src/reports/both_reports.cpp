#include "reports/both_reports.h"

#include "reports/rating_report.h"
#include "reports/results_report.h"

namespace palvio::reports {

ReportTexts buildReports(const core::TournamentState& state, platform::DataDir& files) {
  const ReportedRounds rounds = readReportedRounds(state, files);
  return {buildRatingReport(state, rounds), buildResultsReport(state, rounds)};
}

}  // namespace palvio::reports
