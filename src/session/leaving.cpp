#include "session/leaving.h"

#include "console/dialog.h"
#include "core/data_files.h"
#include "reports/both_reports.h"
#include "session/site_refresh.h"

namespace palvio::session {

using platform::Screen;

void offerToDropLaterRounds(Session& session) {
  if (session.state.currentRound >= session.state.lastRound) return;
  console::Console& console = session.console;
  // The question stays on screen under whatever dropping the rounds has to show.
  const console::Dialog question = console::twoLineQuestion(platform::kBlue);
  const console::Window window(console, question.frame);
  console::writeDialogLines(console, question,
                            {"Cancellare dai files", "i turni successivi ? (S/N)"});
  if (console::readYesNo(console) == console::Answer::kYes && dropRoundsAfterCurrent(session))
    refreshPublishedSite(session);
}

bool dropRoundsAfterCurrent(Session& session) {
  // Both reports are written before anything is deleted: with a report left describing rounds
  // that are gone, the rating run would rate games that no longer exist.
  if (!reports::buildReports(session.state, session.files,
                             reports::replacingFilesIn(session.files)))
    return false;
  return core::deleteRoundFiles(session.files, session.state.currentRound + 1);
}

void clearScreenForExit(console::Console& console) {
  console::setCursorVisible(console, true);
  console.screen.setAttribute(platform::makeAttr(platform::kLightGray, platform::kBlack));
  console.screen.setWindow(1, 1, Screen::kWidth, Screen::kHeight);
  console.screen.clearWindow();
}

}  // namespace palvio::session
