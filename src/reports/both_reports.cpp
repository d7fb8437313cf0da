/*
 * Collects both sink answers before joining them, since && between the calls themselves would skip
 * the second report after a failed save.
 */
#include "reports/both_reports.h"

#include "reports/rating_report.h"
#include "reports/results_report.h"

namespace palvio::reports {

bool buildReports(const core::Tournament& state, const ReportSink& sink) {
  const bool ratingKept = sink(kRatingReportFile, buildRatingReport(state));
  const bool resultsKept = sink(kResultsReportFile, buildResultsReport(state));
  return ratingKept && resultsKept;
}

}  // namespace palvio::reports
