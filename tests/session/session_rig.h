// What the start-up and menu tests stand on: a headless console whose keys are handed out one
// step at a time (the screen is recorded each time the program waits for a key) over a
// temporary tournament directory.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "session/session.h"
#include "core/tournament_state.h"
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

// Keys come in steps. When the program asks for a key and none is waiting, the screen is
// recorded and the next step's keys are queued; keys of one step after the first are typed
// ahead, so they are waiting while the program works. With no step left the read throws
// ScriptExhausted.
class StepTerminal final : public platform::Terminal {
 public:
  explicit StepTerminal(platform::Screen& screen) : screen_(screen), script_(screen) {}

  void step(std::vector<std::string> words) { steps_.push_back(std::move(words)); }

  platform::Key readKey() override {
    if (!script_.keyWaiting()) {
      views.push_back(screen_.saveRect(1, 1, platform::Screen::kWidth, platform::Screen::kHeight));
      if (onWait) onWait();
      if (!steps_.empty()) {
        for (const std::string& word : steps_.front())
          if (word.size() == 1)
            script_.type(word);
          else
            script_.press(word);
        steps_.pop_front();
      }
    }
    return script_.readKey();
  }
  bool keyWaiting() override { return script_.keyWaiting(); }
  void refresh() override {}

  std::size_t stepsLeft() const { return steps_.size(); }

  // The whole screen at each wait for a key, in order.
  std::vector<std::vector<platform::Cell>> views;
  std::function<void()> onWait;

 private:
  platform::Screen& screen_;
  platform::HeadlessTerminal script_;
  std::deque<std::vector<std::string>> steps_;
};

// Keys come from a StepTerminal; every refresh, the moment a long computation shows its
// notice, keeps a copy of the screen.
class RefreshRecorder final : public platform::Terminal {
 public:
  RefreshRecorder(platform::Screen& screen, StepTerminal& keys) : screen_(screen), keys_(keys) {}
  platform::Key readKey() override { return keys_.readKey(); }
  bool keyWaiting() override { return keys_.keyWaiting(); }
  void refresh() override {
    refreshed.push_back(
        screen_.saveRect(1, 1, platform::Screen::kWidth, platform::Screen::kHeight));
  }

  std::vector<std::vector<platform::Cell>> refreshed;

 private:
  platform::Screen& screen_;
  StepTerminal& keys_;
};

inline platform::Cell cellOf(const std::vector<platform::Cell>& view, int column, int row) {
  return view[static_cast<std::size_t>((row - 1) * platform::Screen::kWidth + column - 1)];
}

inline std::string textOf(const std::vector<platform::Cell>& view, int column, int row,
                          std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i)
    text.push_back(static_cast<char>(cellOf(view, column + static_cast<int>(i), row).ch));
  return text;
}

struct SessionRig {
  palvio::testing::TempDir dir;
  platform::DataDir files{dir.path()};
  platform::Screen screen;
  StepTerminal terminal{screen};
  console::Console console{screen, terminal};
  NoPrinter printer;
  platform::FixedClock clock{0};
  std::unique_ptr<core::TournamentState> state = std::make_unique<core::TournamentState>();
  Session session{console, *state, files, printer, clock};
};

}  // namespace palvio::session::testing
