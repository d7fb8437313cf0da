#include "session/site_refresh.h"

#include "console/dialog.h"
#include "web/publish.h"

namespace palvio::session {

void refreshPublishedSite(Session& session) {
  refreshPublishedSite(session.console, session.files, session.state);
}

void refreshPublishedSite(console::Console& console, platform::DataDir& files,
                          const core::Tournament& tournament) {
  if (web::refreshSite(files, tournament) != web::RefreshOutcome::kFailed) return;
  console::showNotice(console, {.frame = {25, 10, 56, 14, "ATTENZIONE", platform::kBlack}},
                      {"Pagine web non aggiornate!!"});
}

}  // namespace palvio::session
