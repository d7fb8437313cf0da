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
#include "session/session.h"
#include "core/tournament_state.h"
#include "fixtures/screen_text.h"
#include "fixtures/temp_dir.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_terminal.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "fixtures/tournament_files.h"

namespace palvio::session::testing {

class NoPrinter final : public platform::PrinterPort {
 public:
  std::uint8_t status() override { return 0x08; }
  bool print(std::string_view) override { return false; }
};

using palvio::testing::cellOf;
using palvio::testing::textOf;

// A scripted terminal that keeps the screen at every wait for a key and every refresh.
inline platform::HeadlessTerminal keptViews(platform::Screen& screen) {
  platform::HeadlessTerminal terminal(screen);
  terminal.keepViews = true;
  return terminal;
}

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
