/*
 * Checks the prompt once it is installed on a DataDir, where a failing file operation brings it up
 * and its answer decides how the operation goes on. A fault injector makes the write fail, the
 * terminal hook presses a letter, and the result is read from replaceFile, from the file on disk
 * and from the screen. The tests cover repeating the write, giving it up, leaving through the exit
 * callback, and having no prompt installed.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "console/console_rig.h"
#include "console/disk_error_prompt.h"
#include "fixtures/file_faults.h"
#include "fixtures/temp_dir.h"
#include "platform/files.h"

namespace palvio::console {
namespace {

using platform::FileCall;
using testing::ConsoleRig;
using testing::wholeScreen;

// A diskette whose write protection the director can slide off while the prompt is shown.
struct Diskette final : platform::FaultInjector {
  // A non-zero errno makes the call fail and 0 lets it go ahead. The flag is looked at for each
  // call, so clearing it while the prompt is shown lets the repeated write succeed.
  int beforeCall(FileCall call, std::string_view) override {
    return writeProtected && call == FileCall::kWrite ? EROFS : 0;
  }
  bool writeProtected = true;
};

// Stands in for the end of the program: throwing it from the exit callback leaves replaceFile
// without stopping the test run.
struct ProgramEnded : std::runtime_error {
  ProgramEnded() : std::runtime_error("program ended from the disk-error prompt") {}
};

struct WiredPrompt {
  WiredPrompt() {
    temp.write("Palvio3.Dat", "old");
    // The callback keeps `this`, so the object must stay where it was built. It counts before it
    // throws, because nothing after the throw would run.
    installDiskErrorPrompt(rig.console, files, [this] {
      ++exits;
      throw ProgramEnded();
    });
  }

  // Answers the prompt with `key` each time it appears, noting the error line it showed;
  // `whileShown` runs before each answer.
  void answerWith(char key, std::function<void()> whileShown = {}) {
    // `key` and `whileShown` are captured by copy, since the hook runs long after answerWith has
    // returned and its parameters are gone.
    rig.terminal.onRead = [this, key, whileShown] {
      shownErrors.push_back(rig.terminal.text(12, 28, 53));
      if (whileShown) whileShown();
      rig.terminal.type(std::string(1, key));
    };
  }

  // The order of the members matters: `files` is built from temp.path(), so `temp` has to come
  // first.
  palvio::testing::TempDir temp;
  platform::DataDir files{temp.path()};
  ConsoleRig rig;
  std::vector<std::string> shownErrors;
  int exits = 0;
};

TEST(DiskErrorPromptWiring, TryAgainRepeatsAFailedWriteUntilItCompletes) {
  WiredPrompt wired;
  Diskette diskette;
  wired.files.setFaultInjector(&diskette);
  // Try again while still protected brings the box back; the second time it is unprotected.
  wired.answerWith('t', [&] { diskette.writeProtected = wired.shownErrors.size() < 2; });
  const auto before = wholeScreen(wired.rig.screen);

  EXPECT_TRUE(wired.files.replaceFile("Palvio3.Dat", "new bytes"));
  EXPECT_EQ(wired.temp.read("Palvio3.Dat"), "new bytes");
  // At the first prompt shownErrors has size 1, 1 < 2 keeps the protection on, and the retry
  // fails. At the second the size is 2, the protection goes off and the write completes, so the
  // line is noted exactly twice.
  EXPECT_EQ(wired.shownErrors, std::vector<std::string>(2, "║Disk is write protected.║"));
  EXPECT_EQ(wholeScreen(wired.rig.screen), before);
  EXPECT_EQ(wired.exits, 0);
}

TEST(DiskErrorPromptWiring, CancelFailsTheOperationAndKeepsTheOldFile) {
  WiredPrompt wired;
  // EIO gives the general "Disk error." line, whereas EROFS above gives the write-protected one.
  palvio::testing::FailOnName broken("Palvio3.Dat", EIO, FileCall::kWrite);
  wired.files.setFaultInjector(&broken);
  wired.answerWith('C');
  const auto before = wholeScreen(wired.rig.screen);

  EXPECT_FALSE(wired.files.replaceFile("Palvio3.Dat", "new bytes"));
  EXPECT_EQ(wired.temp.read("Palvio3.Dat"), "old");
  EXPECT_EQ(wired.shownErrors, std::vector<std::string>(1, "║Disk error.             ║"));
  EXPECT_EQ(wholeScreen(wired.rig.screen), before);
}

TEST(DiskErrorPromptWiring, ExitEndsTheProgramThroughOnExit) {
  WiredPrompt wired;
  palvio::testing::FailOnName broken("Palvio3.Dat", EIO, FileCall::kWrite);
  wired.files.setFaultInjector(&broken);
  wired.answerWith('E');

  // Assigning to std::ignore marks the result as deliberately unused; the call is expected to
  // throw before it has one.
  EXPECT_THROW(std::ignore = wired.files.replaceFile("Palvio3.Dat", "new bytes"), ProgramEnded);
  EXPECT_EQ(wired.exits, 1);
  EXPECT_EQ(wired.temp.read("Palvio3.Dat"), "old");
}

TEST(DiskErrorPromptWiring, RemovedPromptLeavesFailuresToTheCaller) {
  WiredPrompt wired;
  removeDiskErrorPrompt(wired.files);
  palvio::testing::FailOnName broken("Palvio3.Dat", EIO, FileCall::kWrite);
  wired.files.setFaultInjector(&broken);

  EXPECT_FALSE(wired.files.replaceFile("Palvio3.Dat", "new bytes"));
  // Zero reads shows that the failure came straight back as false, with no wait for a key.
  EXPECT_EQ(wired.rig.terminal.reads, 0);
  EXPECT_EQ(wired.temp.read("Palvio3.Dat"), "old");
}

}  // namespace
}  // namespace palvio::console
