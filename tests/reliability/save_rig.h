// What a save of the program runs on in the crash and I/O-error tests: a tournament directory,
// the state the program holds when the director starts the save, a headless console whose
// disk-error prompt answers as the test says, and the plain console of the batch runs.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/disk_error_prompt.h"
#include "core/tournament_state.h"
#include "fixtures/memory_dir.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_terminal.h"
#include "platform/plain_console.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "reliability/text_file_probes.h"
#include "screens/registration/lookup_window.h"

namespace palvio::reliability {

class NotReadyPrinter final : public platform::PrinterPort {
 public:
  std::uint8_t status() override { return 0x08; }
  bool print(std::string_view) override { return false; }
};

struct SaveRig {
  palvio::testing::MemoryDir dir;
  platform::DataDir files = dir.files();
  platform::Screen screen;
  platform::HeadlessTerminal terminal{screen};
  console::Console console{screen, terminal};
  NotReadyPrinter printer;
  platform::FixedClock clock{915151234};  // a moment whose random first round moves the names
  AmpleMemory memory;
  screens::LookupState lookup;
  std::unique_ptr<core::TournamentState> state = std::make_unique<core::TournamentState>();
  platform::StringConsole plain;  // the batch runs' console; its input is the keys typed
  int exitStatus = 0;             // of a batch run
  bool stillInScreen = false;     // the screen waits for more keys: the director is still in it
  std::deque<std::string> promptTexts;  // row 12 of the box ("Disk error." ...) per prompt

  // Installs the disk-error prompt, answering every question with `answer` ('T' or 'C') ahead
  // of the keys the screens are given, and keeping the text of its box as it asks.
  void answerDiskErrors(char answer) {
    terminal.onRead = [this] {
      if (!answerDue) return;
      answerDue = false;
      promptTexts.push_back(terminal.text(12, 29, 52));
    };
    files.setDiskErrorHandler([this, answer](platform::DiskErrorKind kind) {
      terminal.pressFirst(platform::keys::character(static_cast<std::uint8_t>(answer)));
      answerDue = true;
      return console::diskErrorPrompt(console, kind);
    });
  }
  int prompts() const { return static_cast<int>(promptTexts.size()); }

 private:
  bool answerDue = false;  // the next key read is the prompt's answer
};

}  // namespace palvio::reliability
