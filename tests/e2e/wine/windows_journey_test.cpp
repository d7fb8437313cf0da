// The Windows build under Wine against this build, for the same keys: a tournament of four
// started in an empty directory, round 1 paired and scored, then the rating run and the
// international export on a pipe. Every file each leaves, and what the batch runs print,
// must be the same byte for byte. Run by tools/run-windows-tests.sh, which sets
// PALVIO_WINDOWS_BINARY and the Wine prefix.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace palvio::e2e
