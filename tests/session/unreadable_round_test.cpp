// A round file that is there but does not read at start-up: the menu names it, holds pairing
// back (a round paired now would ignore that round's games) and tries the file again each
// time "Accoppiamenti" is chosen, until it reads. Stepping onto it is refused with a notice
// naming it, and nothing is written.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/file_faults.h"
#include "fixtures/tournament_value.h"
#include "session/load_tournament.h"
#include "session/main_menu.h"
#include "session/pair_next_round.h"
#include "session/title_screen.h"
#include "session/unreadable_round.h"
#include "session_rig.h"

namespace palvio::session {
namespace {

using testing::SessionRig;
using testing::textOf;
using View = std::vector<platform::Cell>;

// Per item '1' when drawn white (available), '0' when light grey.
std::string availableItems(const View& view) {
  constexpr int kRows[] = {10, 12, 14, 16, 18, 20, 22};
  constexpr int kColumns[] = {31, 35, 31, 32, 33, 33, 33};
  std::string items;
  for (int i = 0; i < kMenuItems; ++i)
    items +=
        (testing::cellOf(view, kColumns[i], kRows[i]).attr & 0x0F) == platform::kWhite ? '1' : '0';
  return items;
}

std::string noticeLine(const View& view, int row) {
  return textOf(view, 26, row, 30);
}

struct Breakage {
  const char* name;
  // Puts the damage in place of Turno.002; returns what mends it.
  std::function<std::function<void()>(SessionRig&)> breakRound;
};

const std::vector<Breakage> kBreakages = {
    {"a FIFO",
     [](SessionRig& rig) {
       std::filesystem::remove(rig.dir.file("Turno.002"));
       EXPECT_EQ(::mkfifo(rig.dir.file("Turno.002").c_str(), 0644), 0);
       return std::function<void()>([&rig] {
         std::filesystem::remove(rig.dir.file("Turno.002"));
         rig.dir.write("Turno.002", palvio::testing::roundBytes(0, 0, palvio::testing::kRound2));
       });
     }},
    {"a folder",
     [](SessionRig& rig) {
       std::filesystem::remove(rig.dir.file("Turno.002"));
       std::filesystem::create_directory(rig.dir.file("Turno.002"));
       return std::function<void()>([&rig] {
         std::filesystem::remove(rig.dir.file("Turno.002"));
         rig.dir.write("Turno.002", palvio::testing::roundBytes(0, 0, palvio::testing::kRound2));
       });
     }},
    {"a device error answered Cancel",
     [](SessionRig& rig) {
       auto failing = std::make_shared<palvio::testing::FailOnName>("Turno.002", EIO,
                                                                    platform::FileCall::kRead);
       rig.files.setFaultInjector(failing.get());
       rig.files.setDiskErrorHandler(
           [](platform::DiskErrorKind) { return platform::DiskAnswer::kFail; });
       return std::function<void()>([&rig, failing] { rig.files.setFaultInjector(nullptr); });
     }},
};

TEST(UnreadableRound, HoldsPairingBackWithANoticeUntilTheFileReads) {
  for (const Breakage& breakage : kBreakages) {
    SCOPED_TRACE(breakage.name);
    SessionRig rig;
    for (const auto& [name, bytes] : palvio::testing::threeRoundTournament())
      rig.dir.write(name, bytes);
    const std::function<void()> mend = breakage.breakRound(rig);
    loadTournament(*rig.state, rig.files);
    EXPECT_EQ(rig.state->unreadableRound(), 2);
    EXPECT_EQ(rig.state->lastRound, 3);
    paintTitleScreen(rig.console);

    // The file is mended while the second notice waits; the next choice of pairing reads it.
    rig.terminal.onWait = [&] {
      if (rig.terminal.views.size() == 4) mend();
    };
    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"Enter"}, {"Down"}, {"Enter"}, {"Enter"}, {"Enter"}})
      rig.terminal.step(step);
    rig.terminal.step({"Esc"});
    rig.terminal.step({"S"});
    mainMenu(rig.session);

    const std::vector<View>& views = rig.terminal.views;
    ASSERT_GE(views.size(), 7u);
    // At start-up: the notice over the menu.
    constexpr std::string_view kUnreadable = R"(
╔═════════════ ERRORE ═════════════╗
║                                  ║
║  File Turno.002 Non Leggibile!!  ║
║  Accoppiamenti non disponibili   ║
╚══════════════════════════════════╝
)";
    EXPECT_EQ(palvio::testing::screenText(views[0], 23, 10, 58, 14), kUnreadable.substr(1));
    // Closed with a key: "Accoppiamenti" dimmed, as the menu dims what the state does not allow.
    EXPECT_EQ(availableItems(views[1]), "1011101");
    // Chosen while the file still does not read: the notice again, nothing paired.
    EXPECT_EQ(noticeLine(views[3], 12), "File Turno.002 Non Leggibile!!");
    EXPECT_EQ(availableItems(views[4]), "1011101");
    // Chosen once it reads: the tournament is loaded anew and pairing is offered.
    EXPECT_EQ(availableItems(views[5]), "1111101");
    EXPECT_EQ(rig.state->unreadableRound(), 0);
    EXPECT_EQ(rig.state->currentRound, 3);
    EXPECT_FALSE(rig.dir.exists("Turno.004")) << "choosing the item only read the file again";
  }
}

// Stepping back below the unreadable round pairs from rounds that all read: nothing is held.
TEST(UnreadableRound, RoundsBeforeItMayStillBePairedAgain) {
  SessionRig rig;
  for (const auto& [name, bytes] : palvio::testing::threeRoundTournament())
    rig.dir.write(name, bytes);
  std::filesystem::remove(rig.dir.file("Turno.003"));
  std::filesystem::create_directory(rig.dir.file("Turno.003"));
  loadTournament(*rig.state, rig.files);
  ASSERT_EQ(rig.state->unreadableRound(), 3);
  stepToPreviousRound(*rig.state);
  EXPECT_EQ(rig.state->currentRound, 2);
  EXPECT_FALSE(pairingHeldBack(*rig.state));
  // The unreadable round cannot be shown: the step is refused, naming it, and nothing changes.
  EXPECT_EQ(stepToNextRound(*rig.state), 3);
  EXPECT_EQ(rig.state->currentRound, 2);

  // The folder taken away and round 3 paired again: nothing unreadable is left to hold the
  // next pairing back.
  std::filesystem::remove(rig.dir.file("Turno.003"));
  rig.terminal.step({"S"});
  rig.terminal.step({"Esc"});
  pairNextRound(rig.console, *rig.state, rig.files, rig.printer, rig.clock, rig.session.site);
  EXPECT_EQ(rig.state->currentRound, 3);
  EXPECT_EQ(rig.state->unreadableRound(), 0);
  EXPECT_FALSE(pairingHeldBack(*rig.state));
}

// Every entry of the directory: a file with its bytes, a folder as such.
std::map<std::string, std::string> entriesOf(const palvio::testing::TempDir& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    entries[name] = entry.is_directory() ? "a folder" : dir.read(name);
  }
  return entries;
}

TEST(UnreadableRound, SteppingOntoItIsRefusedWithANoticeAndNothingIsWritten) {
  struct StepCase {
    const char* folder;                          // the round file made a folder
    std::vector<std::vector<std::string>> keys;  // after the start-up notice, one step each
    int shownAfter;                              // the round on screen after the refusal
  };
  const std::vector<StepCase> table = {
      {"Turno.002", {{"Down"}, {"Down"}, {"Down"}, {"Down"}, {"Enter"}}, 3},
      {"Turno.003", {{"Down"}, {"Down"}, {"Down"}, {"Down"}, {"Enter"}, {"Down"}, {"Enter"}}, 2},
  };
  for (const StepCase& c : table) {
    SCOPED_TRACE(c.folder);
    SessionRig rig;
    for (const auto& [name, bytes] : palvio::testing::threeRoundTournament())
      rig.dir.write(name, bytes);
    std::filesystem::remove(rig.dir.file(c.folder));
    std::filesystem::create_directory(rig.dir.file(c.folder));
    const auto before = entriesOf(rig.dir);
    loadTournament(*rig.state, rig.files);
    paintTitleScreen(rig.console);
    rig.terminal.step({"Enter"});
    for (const std::vector<std::string>& step : c.keys) rig.terminal.step(step);
    const std::size_t refusal = c.keys.size() + 1;  // the wait after the step onto the folder
    rig.terminal.step({"Enter"});
    rig.terminal.step({"Esc"});
    rig.terminal.step({"S"});
    mainMenu(rig.session);

    const std::vector<View>& views = rig.terminal.views;
    ASSERT_GT(views.size(), refusal);
    EXPECT_EQ(noticeLine(views[refusal], 12), "File " + std::string(c.folder) + " Non Leggibile!!");
    EXPECT_EQ(noticeLine(views[refusal], 13).find("Accoppiamenti"), std::string::npos);
    EXPECT_EQ(rig.state->currentRound, c.shownAfter);
    EXPECT_EQ(entriesOf(rig.dir), before);
  }
}

}  // namespace
}  // namespace palvio::session
