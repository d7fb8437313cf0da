#include "session/site_refresh.h"

#include "console/yes_no_key.h"
#include "web/publish.h"

namespace palvio::session {

void refreshPublishedSite(Session& session) {
  const web::SiteModes modes{session.state.teamMode, session.state.roundRobinMode};
  if (web::refreshSite(session.files, modes) != web::RefreshOutcome::kFailed) return;
  console::Console& console = session.console;
  console::openWindow(console, 25, 10, 56, 14, "ATTENZIONE", platform::kBlack);
  console.screen.gotoXY(3, 2);
  console.screen.setTextColor(platform::kWhite);
  console.screen.cputs("Pagine web non aggiornate!!");
  console::flushKeyboard(console);
  console::readKey(console);
  console::closeWindow(console);
}

}  // namespace palvio::session
