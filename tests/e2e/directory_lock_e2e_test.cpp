// Two copies of the real binary on one tournament directory: while the first holds it the
// second is refused, whatever each run is, and removes nothing (not even the temporary file of
// the first one's save in progress); the operating system frees the directory when the first
// copy dies, and a copy on another directory is never held up.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/batch_runs.h"
#include "e2e/tmux_session.h"
#include "fixtures/temp_dir.h"

namespace palvio::e2e {
namespace {

const std::vector<std::string> kUtf8 = {"LC_ALL=C.UTF-8"};
// The refusal as a UTF-8 terminal shows it.
const std::string kRefusal =
    kBatchBanner +
    " Il torneo di questa cartella \xC3\xA8 gi\xC3\xA0 aperto in un'altra copia di Palvio!!!\r\n"
    " Chiudere quella copia e riprovare.\r\n\r\n";

// Every kind of run, each with what would take it to its end.
struct SecondRun {
  std::vector<std::string> arguments;
  std::string input;
};
const std::vector<SecondRun> kEveryRun = {
    {{"CalcRat"}, " 01021999"}, {{"IntRat"}, " "}, {{}, " "}, {{"S", "I"}, " "}};

std::optional<std::string> temporaryIn(const palvio::testing::TempDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".palvio-tmp-")) return name;
  }
  return std::nullopt;
}

std::unique_ptr<TmuxSession> startInTmux(const std::string& directory,
                                         std::vector<std::string> command) {
  TmuxOptions options;
  options.command = std::move(command);
  options.directory = directory;
  options.environment = {"ASAN_OPTIONS=detect_leaks=0", "PALVIO_PRINTER=none", "LANG=C.UTF-8"};
  auto session = std::make_unique<TmuxSession>(options);
  EXPECT_TRUE(session->started()) << session->error();
  return session;
}

class DirectoryLockEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(DirectoryLockEndToEnd, ASecondCopyIsRefusedUntilTheFirstIsKilled) {
  palvio::testing::TempDir dir;
  palvio::testing::TempDir elsewhere;
  dir.write("Rating.TXT", twoPlayerRatingReport());
  elsewhere.write("Rating.TXT", twoPlayerRatingReport());

  // The first copy, a rating run, holds the directory from its key wait on.
  auto first = startInTmux(dir.path(), {PALVIO_BINARY, "CalcRat"});
  ASSERT_TRUE(first->waitFor("Batti un tasto")) << first->screenText();
  for (const SecondRun& second : kEveryRun) {
    const ProcessResult run = runPalvioOnPipe(dir.path(), second.arguments, second.input, kUtf8);
    const std::string shown = second.arguments.empty() ? "no argument" : second.arguments[0];
    EXPECT_EQ(run.exitStatus, 1) << shown;
    EXPECT_EQ(run.output, kRefusal) << shown;
    EXPECT_EQ(run.errorOutput, "") << shown;
  }
  EXPECT_FALSE(dir.exists("Palvio.DBA"));

  // Another directory is another tournament.
  EXPECT_EQ(runPalvioOnPipe(elsewhere.path(), {"CalcRat"}, " 01021999").exitStatus, 0);
  EXPECT_TRUE(elsewhere.exists("Palvio.DBA"));

  const pid_t pid = std::stoi(first->query("#{pane_pid}"));
  ASSERT_EQ(kill(pid, SIGKILL), 0);
  ASSERT_TRUE(waitUntil([&] { return first->query("#{pane_dead}") == "1"; }));

  // The lock died with its holder; its file stays and means nothing.
  EXPECT_TRUE(dir.exists("Palvio.LCK"));
  const ProcessResult third = runPalvioOnPipe(dir.path(), {"CalcRat"}, " 01021999");
  EXPECT_EQ(third.exitStatus, 0) << third.output;
  EXPECT_TRUE(dir.exists("Palvio.DBA"));
}

// A first copy held in the middle of a save: the file-size limit makes its write fail, and the
// disk-error prompt waits with the save's temporary file on disk.
TEST_F(DirectoryLockEndToEnd, ASecondCopyLeavesTheFirstOnesTemporaryFileAlone) {
  palvio::testing::TempDir dir;
  auto first = startInTmux(
      dir.path(),
      {"sh", "-c", "trap '' XFSZ; prlimit --fsize=64 \"$0\"; echo \"exited $?\"; exec sleep 600",
       PALVIO_BINARY});
  ASSERT_TRUE(first->waitFor("Batti un tasto")) << first->screenText();
  first->sendKeys({"Enter"});
  ASSERT_TRUE(first->waitFor("TURNO : 0 ")) << first->screenText();
  first->sendKeys({"Enter"});
  ASSERT_TRUE(first->waitFor(" Nome Torneo ")) << first->screenText();
  first->sendText("Open");
  first->sendKeys({"Enter"});
  ASSERT_TRUE(first->waitFor(" Database Giocatori ")) << first->screenText();
  // Each name confirmed saves the roster.
  first->sendText("Uno Giocatore");
  first->sendKeys({"Enter"});
  ASSERT_TRUE(first->waitFor("Disk error.")) << first->screenText();
  const std::optional<std::string> temporary = temporaryIn(dir);
  ASSERT_TRUE(temporary) << "the save's temporary file";

  // The lock holds whatever is done to its file meanwhile.
  const std::string lockFile = dir.file("Palvio.LCK");
  const std::vector<std::pair<std::string, std::function<void()>>> lockFileChanges = {
      {"as it is", [] {}},
      {"removed", [&] { std::filesystem::remove(lockFile); }},
      {"made a folder", [&] { std::filesystem::create_directory(lockFile); }},
  };
  for (const auto& [what, change] : lockFileChanges) {
    change();
    for (const SecondRun& second : kEveryRun) {
      const ProcessResult run = runPalvioOnPipe(dir.path(), second.arguments, second.input, kUtf8);
      EXPECT_EQ(run.exitStatus, 1) << what;
      EXPECT_EQ(run.output, kRefusal) << what;
      EXPECT_TRUE(dir.exists(*temporary)) << what;
    }
  }
  std::filesystem::remove(lockFile);

  // "Exit this program" leaves in the middle of the save: the terminal is given back with the
  // shell on a line of its own, and the temporary file stays behind, now stale.
  first->sendText("E");
  ASSERT_TRUE(first->waitFor("exited 1")) << first->screenText();
  const std::vector<std::string> rows = first->captureText();
  EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                         [](const std::string& row) { return row.starts_with("exited 1"); }),
            rows.end())
      << first->screenText();
  EXPECT_TRUE(dir.exists(*temporary));
  EXPECT_EQ(runPalvioOnPipe(dir.path(), {"IntRat"}, " ").exitStatus, 1);  // no Risult.TXT
  EXPECT_FALSE(dir.exists(*temporary));
}

// A Palvio.LCK that is not a regular file cannot be locked: the start is refused with a message
// naming it, before anything is read or removed (a crash's temporary file stays).
TEST_F(DirectoryLockEndToEnd, APalvioLckThatIsNotAFileIsRefusedByName) {
  const std::string refusal = kBatchBanner +
                              " Palvio.LCK in questa cartella non \xC3\xA8 un file normale!!!\r\n" +
                              " Toglierlo (Palvio lo ricrea) e riprovare.\r\n\r\n";
  const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> kinds = {
      {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"link", [](const std::string& path) { std::filesystem::create_symlink("/dev/null", path); }},
  };
  for (const auto& [kind, make] : kinds) {
    palvio::testing::TempDir dir;
    dir.write("Rating.TXT", twoPlayerRatingReport());
    dir.write(".palvio-tmp-stale", "left by a crash");
    make(dir.file("Palvio.LCK"));
    for (const SecondRun& run : kEveryRun) {
      const ProcessResult result = runPalvioOnPipe(dir.path(), run.arguments, run.input, kUtf8);
      EXPECT_EQ(result.exitStatus, 1) << kind;
      EXPECT_EQ(result.output, refusal) << kind;
    }
    EXPECT_TRUE(dir.exists(".palvio-tmp-stale")) << kind;
    EXPECT_FALSE(dir.exists("Palvio.DBA")) << kind;
  }
}

}  // namespace
}  // namespace palvio::e2e
