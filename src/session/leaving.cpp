#include "session/leaving.h"

#include <algorithm>

#include "console/dialog.h"
#include "session/site_refresh.h"
#include "session/tournament_update.h"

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
  // Both reports are written for the rounds that stay before anything is deleted: a report
  // that cannot be saved keeps every round, so that reports and rounds agree.
  const int round = session.state.currentRound;
  core::Tournament kept = session.state.tournament();
  if (static_cast<int>(kept.rounds.size()) > round)
    kept.rounds.resize(static_cast<std::size_t>(round));
  kept.lastRound = static_cast<std::int16_t>(std::min<int>(kept.lastRound, round));
  if (!rewriteReports(kept, session.files)) return false;
  return dropRoundsAfter(session.state, session.files, round);
}

void clearScreenForExit(console::Console& console) {
  console::setCursorVisible(console, true);
  console.screen.setAttribute(platform::makeAttr(platform::kLightGray, platform::kBlack));
  console.screen.setWindow(1, 1, Screen::kWidth, Screen::kHeight);
  console.screen.clearWindow();
}

}  // namespace palvio::session
