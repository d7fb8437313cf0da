#include "platform/directory_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"

namespace palvio::platform {
namespace {

// Each lock opens the file anew, so a second lock in the same process meets the first as
// another run would (the operating system locks open files, not processes).
TEST(DirectoryLock, OneHolderAtATimeAndTheFileStaysBehind) {
  palvio::testing::TempDir dir;
  palvio::testing::TempDir other;
  const DataDir files(dir.path());
  std::optional<DirectoryLock> first(std::in_place, files);
  EXPECT_EQ(first->state(), LockState::kHeld);
  EXPECT_TRUE(dir.exists("Palvio.LCK"));
  EXPECT_EQ(DirectoryLock(files).state(), LockState::kHeldElsewhere);
  EXPECT_EQ(DirectoryLock(DataDir(other.path())).state(), LockState::kHeld);
  first.reset();
  EXPECT_TRUE(dir.exists("Palvio.LCK"));
  EXPECT_EQ(DirectoryLock(files).state(), LockState::kHeld);
}

TEST(DirectoryLock, ALockFileCopiedUnderAnotherCaseIsTheOneLocked) {
  palvio::testing::TempDir dir;
  dir.write("PALVIO.LCK", "");
  const DataDir files(dir.path());
  const DirectoryLock first(files);
  EXPECT_EQ(first.state(), LockState::kHeld);
  // No second file under the program's own spelling (asked of the listing: on Windows a
  // name is found whatever its case).
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"PALVIO.LCK"});
  EXPECT_EQ(DirectoryLock(files).state(), LockState::kHeldElsewhere);
}

TEST(DirectoryLock, ADirectoryThatCannotHoldTheFileIsNoLock) {
  const DataDir missing("/nonexistent-palvio-directory");
  EXPECT_EQ(DirectoryLock(missing).state(), LockState::kUnavailable);
}

}  // namespace
}  // namespace palvio::platform
