// The whole interactive program on a fuzzed directory with fuzzed keys, through the headless
// terminal, with the disk full from a chosen file-system call. The preamble's first line is
// "<call>[+] [command-line words]": the 1-based call that fails with ENOSPC (0: none; "+":
// that call and every one after it), then "S", "I" as on the command line. The rest of the
// preamble is the keys typed, one byte each: 0x00-0x1F a special key, any other byte that
// character, each given when the program asks for a key. Answers of the disk-error prompt are
// keys too. When the keys run out, or Exit is
// chosen at the prompt, the run stops where it is, as a power cut would stop it.
//
// Afterwards the directory is loaded anew and probed (reports, pairing, stepping through the
// rounds) with the checks of tests/reliability/state_checks.h.
#include <array>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "core/tournament_state.h"
#include "fuzz/fuzz_input.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless_terminal.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "reliability/tournament_probe.h"
#include "session/command_line.h"
#include "session/interactive_run.h"
#include "session/session.h"

namespace {

namespace keys = palvio::platform::keys;
using palvio::platform::Key;

constexpr std::array<Key, 16> kSpecialKeys = {
    keys::kEnter, keys::kEsc,       keys::kUp,          keys::kDown,  keys::kLeft, keys::kRight,
    keys::kF1,    keys::kBackspace, keys::character(9), keys::kCtrlY, keys::kHome, keys::kEnd,
    keys::kPgUp,  keys::kPgDn,      keys::kIns,         keys::kDel};

// No program screen reads more keys than this between two file operations; longer scripts
// only slow the search down.
constexpr std::size_t kMostKeys = 2000;

Key keyOf(unsigned char byte) {
  return byte < 0x20 ? kSpecialKeys[byte % kSpecialKeys.size()] : keys::character(byte);
}

// ENOSPC at call `first` and, when `lasting`, at every call after it.
class DiskFull final : public palvio::platform::FaultInjector {
 public:
  DiskFull(int first, bool lasting) : first_(first), lasting_(lasting) {}
  int beforeCall(palvio::platform::FileCall, std::string_view) override {
    ++seen_;
    const bool fails = first_ > 0 && (seen_ == first_ || (lasting_ && seen_ > first_));
    return fails ? ENOSPC : 0;
  }

 private:
  int first_;
  bool lasting_;
  int seen_ = 0;
};

// The director types each key when the program asks for one, so none is discarded as typed
// ahead; at the end of the keys the run stops.
class KeysOneByOne final : public palvio::platform::Terminal {
 public:
  explicit KeysOneByOne(std::string_view keys) : keys_(keys) {}
  Key readKey() override {
    if (next_ >= keys_.size()) throw palvio::platform::ScriptExhausted();
    return keyOf(static_cast<unsigned char>(keys_[next_++]));
  }
  bool keyWaiting() override { return false; }
  void refresh() override {}

 private:
  std::string_view keys_;
  std::size_t next_ = 0;
};

class ReadyPrinter final : public palvio::platform::PrinterPort {
 public:
  std::uint8_t status() override { return 0x90; }
  bool print(std::string_view) override { return true; }
};

struct ExitChosen {};

struct RunPlan {
  int failingCall = 0;
  bool lasting = false;
  palvio::session::CommandLine line;
  std::string_view keys;
};

RunPlan planOf(std::string_view preamble) {
  RunPlan plan;
  const std::size_t lineEnd = std::min(preamble.find('\n'), preamble.size());
  std::string_view first = preamble.substr(0, lineEnd);
  plan.keys = preamble.substr(std::min(lineEnd + 1, preamble.size()));
  if (plan.keys.size() > kMostKeys) plan.keys = plan.keys.substr(0, kMostKeys);

  const auto [end, error] =
      std::from_chars(first.data(), first.data() + first.size(), plan.failingCall);
  if (error != std::errc{}) plan.failingCall = 0;
  first.remove_prefix(static_cast<std::size_t>(end - first.data()));
  if (!first.empty() && first.front() == '+') {
    plan.lasting = true;
    first.remove_prefix(1);
  }
  std::vector<std::string_view> words;
  while (!first.empty()) {
    const std::size_t space = std::min(first.find(' '), first.size());
    if (space > 0) words.push_back(first.substr(0, space));
    first.remove_prefix(std::min(space + 1, first.size()));
  }
  plan.line = palvio::session::parseCommandLine(words);
  return plan;
}

void runProgram(palvio::platform::DataDir& files, const RunPlan& plan) {
  palvio::platform::Screen screen;
  KeysOneByOne terminal(plan.keys);
  palvio::console::Console console(screen, terminal);
  ReadyPrinter printer;
  palvio::platform::FixedClock clock{915151234};
  auto state = std::make_unique<palvio::core::TournamentState>();
  palvio::session::Session session{console, *state, files, printer, clock};
  DiskFull diskFull(plan.failingCall, plan.lasting);
  files.setFaultInjector(&diskFull);
  try {
    palvio::session::runInteractive(session, plan.line, [] { throw ExitChosen{}; });
  } catch (const palvio::platform::ScriptExhausted&) {
  } catch (const ExitChosen&) {
  }
  files.setFaultInjector(nullptr);
  files.clearDiskErrorHandler();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const palvio::fuzz::DirectoryInput input =
      palvio::fuzz::splitDirectoryInput(palvio::fuzz::asBytes(data, size));
  const RunPlan plan = planOf(input.preamble);
  palvio::platform::DataDir& files = palvio::fuzz::freshDirectory(input.files);
  runProgram(files, plan);
  palvio::fuzz::requireNoFault(
      "interactive_run",
      palvio::reliability::probeTournament(files, {plan.line.teamMode, plan.line.roundRobinMode}));
  return 0;
}
