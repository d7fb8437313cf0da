#include "session/leaving.h"

#include "console/yes_no_key.h"
#include "core/data_files.h"
#include "reports/both_reports.h"
#include "reports/rating_report.h"
#include "reports/results_report.h"
#include "session/site_refresh.h"

namespace palvio::session {

using platform::Screen;

void offerToDropLaterRounds(Session& session) {
  if (session.state.currentRound >= session.state.lastRound) return;
  console::Console& console = session.console;
  console::openWindow(console, 25, 10, 56, 15, "ATTENZIONE", platform::kBlue);
  console.screen.setTextColor(platform::kWhite);
  console.screen.gotoXY(4, 2);
  console.screen.cputs("Cancellare dai files");
  console.screen.gotoXY(4, 3);
  console.screen.cputs("i turni successivi ? (S/N)");
  if (console::readYesNo(console) == console::Answer::kYes && dropRoundsAfterCurrent(session))
    refreshPublishedSite(session);
}

bool dropRoundsAfterCurrent(Session& session) {
  // Both reports are written before anything is deleted: with a report left describing rounds
  // that are gone, the rating run would rate games that no longer exist.
  const reports::ReportTexts texts = reports::buildReports(session.state, session.files);
  const bool ratingSaved = session.files.replaceFile(reports::kRatingReportFile, texts.rating);
  const bool resultsSaved = session.files.replaceFile(reports::kResultsReportFile, texts.results);
  if (!ratingSaved || !resultsSaved) return false;
  return core::deleteRoundFiles(session.files, session.state.currentRound + 1);
}

void clearScreenForExit(console::Console& console) {
  console::setCursorVisible(console, true);
  console.screen.setAttribute(platform::makeAttr(platform::kLightGray, platform::kBlack));
  console.screen.setWindow(1, 1, Screen::kWidth, Screen::kHeight);
  console.screen.clearWindow();
}

}  // namespace palvio::session
