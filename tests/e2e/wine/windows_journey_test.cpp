// The Windows build under Wine against this build, for the same keys: a tournament of four
// started in an empty directory, round 1 paired and scored, then the rating run and the
// international export on a pipe. Every file each leaves, and what the batch runs print,
// must be the same byte for byte. Run by tools/run-windows-tests.sh, which sets
// PALVIO_WINDOWS_BINARY and the Wine prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/results_journey.h"

namespace palvio::e2e {
namespace {

const std::vector<std::string> kFour = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"};

// The Windows build as the journey starts it: wine, then palvio.exe.
struct Program {
  std::vector<std::string> launcher;
  std::string binary;
  std::vector<std::string> command() const {
    std::vector<std::string> words = launcher;
    words.push_back(binary);
    return words;
  }
};

const Program kLinux{{}, PALVIO_BINARY};

std::optional<Program> windowsProgram() {
  const char* binary = std::getenv("PALVIO_WINDOWS_BINARY");
  if (binary == nullptr || *binary == '\0') return std::nullopt;
  return Program{{"wine"}, binary};
}

std::map<std::string, std::string> filesIn(const palvio::testing::TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    files[entry.path().filename().string()] = dir.read(entry.path().filename().string());
  return files;
}

void playRoundOne(const palvio::testing::TempDir& dir, const Program& program) {
  Journey director(dir.path(), {}, "none", program.launcher, program.binary);
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Torneo di Natale", kFour));
  ASSERT_NO_FATAL_FAILURE(director.pair(1));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "40243232"));
  ASSERT_NO_FATAL_FAILURE(director.leave());
}

// `argument` run with `input` on its standard input through a pipe; what it printed.
std::string runOnPipe(const palvio::testing::TempDir& dir, const Program& program,
                      const std::string& argument, const std::string& input) {
  std::vector<std::string> command = {
      "sh", "-c", "input=$1; shift; printf '%s' \"$input\" | \"$@\"", "sh", input};
  const std::vector<std::string> words = program.command();
  command.insert(command.end(), words.begin(), words.end());
  command.push_back(argument);
  ProcessOptions options;
  options.directory = dir.path();
  const ProcessResult result = runProcess(command, options);
  EXPECT_TRUE(result.started && !result.timedOut) << argument;
  return result.output + "(status " + std::to_string(result.exitStatus) + ")";
}

TEST(WindowsBuildUnderWine, SameKeysLeaveTheSameFilesAsTheLinuxBuild) {
  ASSERT_TRUE(TmuxSession::tmuxAvailable()) << "tmux is needed";
  const std::optional<Program> found = windowsProgram();
  ASSERT_TRUE(found) << "PALVIO_WINDOWS_BINARY names the Windows build";
  const Program& windows = *found;
  palvio::testing::TempDir linuxDir;
  palvio::testing::TempDir windowsDir;
  ASSERT_NO_FATAL_FAILURE(playRoundOne(linuxDir, kLinux));
  ASSERT_NO_FATAL_FAILURE(playRoundOne(windowsDir, windows));
  const auto linuxFiles = filesIn(linuxDir);
  for (const char* name : {"Palvio1.Dat", "Palvio2.Dat", "Turno.001", "Risult.TXT", "Rating.TXT"})
    EXPECT_EQ(linuxFiles.count(name), 1u) << name;
  EXPECT_EQ(filesIn(windowsDir), linuxFiles);

  // A key for the banner, then the tournament date.
  const std::string date = " 01021999";
  const std::string rated = runOnPipe(linuxDir, kLinux, "CalcRat", date);
  EXPECT_NE(rated.find("Calcolo Rating Completato!"), std::string::npos) << rated;
  EXPECT_EQ(runOnPipe(windowsDir, windows, "CalcRat", date), rated);
  const std::string exported = runOnPipe(linuxDir, kLinux, "IntRat", " ");
  EXPECT_EQ(runOnPipe(windowsDir, windows, "IntRat", " "), exported);
  const auto ratedFiles = filesIn(linuxDir);
  EXPECT_EQ(ratedFiles.count("Palvio.DBA"), 1u);
  EXPECT_EQ(filesIn(windowsDir), ratedFiles);
}

std::vector<Program> bothBuilds() {
  std::vector<Program> programs = {kLinux};
  if (const std::optional<Program> windows = windowsProgram()) programs.push_back(*windows);
  return programs;
}

// ESC and S typed at once (Wine's console takes them for Alt+S) leave the program, as on Linux.
TEST(WindowsBuildUnderWine, KeysTypedTogetherAreAllRead) {
  ASSERT_TRUE(TmuxSession::tmuxAvailable()) << "tmux is needed";
  ASSERT_TRUE(windowsProgram()) << "PALVIO_WINDOWS_BINARY names the Windows build";
  for (const Program& program : bothBuilds()) {
    palvio::testing::TempDir dir;
    Journey director(dir.path(), {}, "none", program.launcher, program.binary);
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    director.session().sendKeys({"Escape", "S"});
    EXPECT_TRUE(director.session().waitFor("exited 0")) << program.binary << "\n"
                                                        << director.screen();
  }
}

// What leaving writes to the console: the program's screen goes, the console's own buffer
// comes back and the line is ended, so the shell's next line starts at the first column on
// both builds. Wine's console on a terminal keeps nothing of what was printed before the
// program's screen (its own buffer's cursor is back at the top) and does not repaint the
// buffer put back, so there the rest of the terminal still shows the last screen: Wine's own.
TEST(WindowsBuildUnderWine, LeavingEndsTheLineForTheShell) {
  ASSERT_TRUE(TmuxSession::tmuxAvailable()) << "tmux is needed";
  ASSERT_TRUE(windowsProgram()) << "PALVIO_WINDOWS_BINARY names the Windows build";
  for (const Program& program : bothBuilds()) {
    palvio::testing::TempDir dir;
    Journey director(dir.path(), {}, "none", program.launcher, program.binary);
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    ASSERT_NO_FATAL_FAILURE(director.leave());
    const std::vector<std::string> rows = director.session().captureText();
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const std::string& row) { return row.starts_with("exited 0"); }),
              rows.end())
        << program.binary << "\n"
        << director.screen();
  }
}

// A folder in a round file's place is an unreadable round at start-up, as on Linux: the menu's
// notice, never a disk-error prompt.
TEST(WindowsBuildUnderWine, AFolderNamedAsARoundFileGivesNoPromptAtStartUp) {
  ASSERT_TRUE(TmuxSession::tmuxAvailable()) << "tmux is needed";
  ASSERT_TRUE(windowsProgram()) << "PALVIO_WINDOWS_BINARY names the Windows build";
  std::vector<std::string> screens;
  for (const Program& program : bothBuilds()) {
    palvio::testing::TempDir dir;
    palvio::testing::TempDir scratch;
    ASSERT_NO_FATAL_FAILURE(playRoundOne(dir, program));
    std::filesystem::create_directory(dir.file("Turno.002"));
    Journey director(sameDirectoryAgain(dir, scratch), {}, "none", program.launcher,
                     program.binary);
    ASSERT_TRUE(director.session().waitFor("Batti un tasto")) << director.screen();
    director.session().sendKeys({"Enter"});
    ASSERT_TRUE(director.session().waitFor("File Turno.002 Non Leggibile!!")) << director.screen();
    EXPECT_EQ(director.screen().find("Disk error"), std::string::npos) << program.binary;
    screens.push_back(director.screen());
  }
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1], screens[0]);
}

// The lock under Wine refuses as on Linux: a copy holding the directory, a Palvio.LCK that is
// a folder.
TEST(WindowsBuildUnderWine, TheLockRefusesAsOnLinux) {
  ASSERT_TRUE(TmuxSession::tmuxAvailable()) << "tmux is needed";
  const std::optional<Program> windows = windowsProgram();
  ASSERT_TRUE(windows) << "PALVIO_WINDOWS_BINARY names the Windows build";
  palvio::testing::TempDir linuxDir;
  palvio::testing::TempDir windowsDir;
  std::filesystem::create_directory(linuxDir.file("Palvio.LCK"));
  std::filesystem::create_directory(windowsDir.file("Palvio.LCK"));
  const std::string refused = runOnPipe(linuxDir, kLinux, "IntRat", " ");
  EXPECT_NE(refused.find("Palvio.LCK in questa cartella"), std::string::npos) << refused;
  EXPECT_NE(refused.find("(status 1)"), std::string::npos) << refused;
  EXPECT_EQ(runOnPipe(windowsDir, *windows, "IntRat", " "), refused);

  std::filesystem::remove(windowsDir.file("Palvio.LCK"));
  Journey first(windowsDir.path(), {}, "none", windows->launcher, windows->binary);
  ASSERT_TRUE(first.session().waitFor("Batti un tasto")) << first.screen();
  // Deleting the lock file the Windows way is refused while the first copy holds it.
  ProcessOptions options;
  options.directory = windowsDir.path();
  const ProcessResult deleted = runProcess({"wine", "cmd", "/c", "del", "Palvio.LCK"}, options);
  EXPECT_TRUE(deleted.started && !deleted.timedOut);
  EXPECT_TRUE(std::filesystem::is_regular_file(windowsDir.file("Palvio.LCK")));
  const std::string second = runOnPipe(windowsDir, *windows, "IntRat", " ");
  EXPECT_NE(second.find("aperto in un'altra copia di Palvio"), std::string::npos) << second;
}

}  // namespace
}  // namespace palvio::e2e
