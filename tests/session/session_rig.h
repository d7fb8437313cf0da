// What the start-up and menu tests stand on: a headless console whose keys are handed out one
// step at a time (the screen is kept each time the program waits for a key) over a temporary
// tournament directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "core/tournament_state.h"
#include "fixtures/screen_text.h"
#include "fixtures/scripted_screen.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_terminal.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "session/session.h"

namespace palvio::session::testing {

using palvio::testing::cellOf;
using palvio::testing::keptViews;
using palvio::testing::NoPrinter;
using palvio::testing::textOf;

struct SessionRig {
  palvio::testing::TempDir dir;
  platform::DataDir files{dir.path()};
  platform::Screen screen;
  platform::HeadlessTerminal terminal = keptViews(screen);
  console::Console console{screen, terminal};
  NoPrinter printer;
  platform::FixedClock clock{0};
  std::unique_ptr<core::TournamentState> state = std::make_unique<core::TournamentState>();
  Session session{console, *state, files, printer, clock};
};

}  // namespace palvio::session::testing
