#include "session/site_refresh.h"

#include "console/dialog.h"
#include "web/publish.h"

namespace palvio::session {

void refreshPublishedSite(Session& session) {
  if (web::refreshSite(session.files, session.state) != web::RefreshOutcome::kFailed) return;
  console::showNotice(session.console, {.frame = {25, 10, 56, 14, "ATTENZIONE", platform::kBlack}},
                      {"Pagine web non aggiornate!!"});
}

}  // namespace palvio::session
