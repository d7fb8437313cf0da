// Keeping the published site in step with the tournament during an interactive run.
#pragma once

#include "session/session.h"

namespace palvio::session {

// After a round is paired or confirmed: when the folder web/ exists, the site is rebuilt from
// the tournament. A failure leaves the tournament untouched and only says so in a small notice
// ("Pagine web non aggiornate!!", one key closes it); the round goes on.
void refreshPublishedSite(Session& session);
// The same for a command that holds the console, the directory and the tournament apart.
void refreshPublishedSite(console::Console& console, platform::DataDir& files,
                          const core::Tournament& tournament);

}  // namespace palvio::session
