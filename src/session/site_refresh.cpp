/*
 * Refreshes the published site and tells the director only when that fails; the Session form hands
 * its parts to the other one.
 */
#include "session/site_refresh.h"

#include "console/dialog.h"
#include "session/site_publishing.h"

namespace palvio::session {

void refreshPublishedSite(console::Console& console, platform::DataDir& files,
                          const core::Tournament& tournament, PublishedSite& published) {
  // Without the folder web/ the outcome is kNotPublished, which passes as silently as a refresh
  // that worked.
  if (session::refreshSite(files, tournament, published) != session::RefreshOutcome::kFailed)
    return;
  console::showNotice(console, {.frame = {25, 10, 56, 14, "ATTENZIONE", platform::kBlack}},
                      {"Pagine web non aggiornate!!"});
}

void refreshPublishedSite(Session& session) {
  refreshPublishedSite(session.console, session.files, session.state, session.site);
}

}  // namespace palvio::session
