// Keeping the published site in step with the tournament during an interactive run.
#pragma once

#include "session/session.h"
#include "session/site_publishing.h"

namespace palvio::session {

// After a round is paired or confirmed: when the folder web/ exists, the site is brought to
// the tournament, rebuilding the pages the change since the last refresh can touch (every
// page the first time, see PublishedSite). A failure leaves the tournament untouched and only
// says so in a small notice ("Pagine web non aggiornate!!", one key closes it); the round goes
// on.
void refreshPublishedSite(Session& session);
// The same for a command that holds the console, the directory and the tournament apart.
void refreshPublishedSite(console::Console& console, platform::DataDir& files,
                          const core::Tournament& tournament, PublishedSite& published);

}  // namespace palvio::session
