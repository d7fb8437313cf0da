// What the menu and every screen it calls work with during an interactive run: the console,
// the one tournament state, the tournament directory, the printer and the clock. All are
// owned by the run (or by a test) and borrowed here.
#pragma once

#include "console/console.h"
#include "core/tournament_state.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace palvio::core {

struct Session {
  console::Console& console;
  TournamentState& state;
  platform::DataDir& files;
  platform::PrinterPort& printer;
  platform::Clock& clock;
};

}  // namespace palvio::core
