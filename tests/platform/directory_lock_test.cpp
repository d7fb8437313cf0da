#include "platform/directory_lock.h"

#include <gtest/gtest.h>

#include <optional>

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
  EXPECT_FALSE(dir.exists("Palvio.LCK"));
  EXPECT_EQ(DirectoryLock(files).state(), LockState::kHeldElsewhere);
}

TEST(DirectoryLock, ADirectoryThatCannotHoldTheFileIsNoLock) {
  const DataDir missing("/nonexistent-palvio-directory");
  EXPECT_EQ(DirectoryLock(missing).state(), LockState::kUnavailable);
}

}  // namespace
}  // namespace palvio::platform
