// What the menu and every screen it calls work with during an interactive run: the console,
// the one tournament state, the tournament directory, the printer and the clock, all owned by
// the run (or by a test) and borrowed here; the name look-up's list and highlight and what the
// published site was last built from, which live as long as the session.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "screens/registration/lookup_window.h"
#include "session/site_publishing.h"

namespace palvio::session {

struct Session {
  console::Console& console;
  core::TournamentState& state;
  platform::DataDir& files;
  platform::PrinterPort& printer;
  platform::Clock& clock;
  screens::LookupState lookup{};
  PublishedSite site{};
};

}  // namespace palvio::session
