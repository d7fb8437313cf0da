#include "platform/directory_lock.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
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

// What a user or another program may do to the lock file's name while a copy runs. On Linux
// each of them succeeds and the directory's own lock still holds; on Windows the open lock
// file can be neither removed nor renamed, so the same file stays locked.
struct NameChange {
  const char* what;
  std::function<void(const palvio::testing::TempDir&)> apply;
};

void removeLockFile(const palvio::testing::TempDir& dir) {
  std::error_code ignored;
  std::filesystem::remove(dir.file("Palvio.LCK"), ignored);
}

const std::vector<NameChange> kNameChanges = {
    {"removed", removeLockFile},
    {"renamed away",
     [](const palvio::testing::TempDir& dir) {
       std::error_code ignored;
       std::filesystem::rename(dir.file("Palvio.LCK"), dir.file("Vecchio.LCK"), ignored);
     }},
    {"replaced by an empty file",
     [](const palvio::testing::TempDir& dir) {
       removeLockFile(dir);
       dir.write("Palvio.LCK", "");
     }},
    {"replaced by a folder",
     [](const palvio::testing::TempDir& dir) {
       removeLockFile(dir);
       std::error_code ignored;
       std::filesystem::create_directory(dir.file("Palvio.LCK"), ignored);
     }},
};

TEST(DirectoryLock, HoldsWhateverBecomesOfTheLockFile) {
  for (const NameChange& change : kNameChanges) {
    palvio::testing::TempDir dir;
    const DataDir files(dir.path());
    const DirectoryLock first(files);
    ASSERT_EQ(first.state(), LockState::kHeld) << change.what;
    change.apply(dir);
    EXPECT_EQ(DirectoryLock(files).state(), LockState::kHeldElsewhere) << change.what;
#ifdef _WIN32
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("Palvio.LCK"))) << change.what;
#endif
  }
}

// Such a Palvio.LCK cannot be locked: a copy that went on would hold nothing. Refused, and
// nothing is created in its place or where a link points.
TEST(DirectoryLock, APalvioLckThatIsNotARegularFileIsRefused) {
  palvio::testing::TempDir dir;
  std::filesystem::create_directory(dir.file("Palvio.LCK"));
  EXPECT_EQ(DirectoryLock(DataDir(dir.path())).state(), LockState::kLockFileNotAFile);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("Palvio.LCK")));
}

#ifndef _WIN32
TEST(DirectoryLock, APalvioLckThatIsAFifoDeviceOrLinkIsRefused) {
  palvio::testing::TempDir elsewhere;
  elsewhere.write("Altro.LCK", "");
  const std::vector<std::function<int(const std::string&)>> makers = {
      [](const std::string& path) { return ::mkfifo(path.c_str(), 0644); },
      [](const std::string& path) { return ::symlink("/dev/null", path.c_str()); },
      [&](const std::string& path) {
        return ::symlink(elsewhere.file("Altro.LCK").c_str(), path.c_str());
      },
      [&](const std::string& path) {
        return ::symlink(elsewhere.file("Nessuno.LCK").c_str(), path.c_str());
      },
  };
  for (std::size_t i = 0; i < makers.size(); ++i) {
    palvio::testing::TempDir dir;
    ASSERT_EQ(makers[i](dir.file("Palvio.LCK")), 0) << i;
    EXPECT_EQ(DirectoryLock(DataDir(dir.path())).state(), LockState::kLockFileNotAFile) << i;
  }
  EXPECT_FALSE(elsewhere.exists("Nessuno.LCK"));
}

// An earlier version locks only Palvio.LCK: a copy of it running keeps this one off too.
TEST(DirectoryLock, ACopyThatLocksOnlyTheFileKeepsThisOneOff) {
  palvio::testing::TempDir dir;
  const int older = ::open(dir.file("Palvio.LCK").c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_GE(older, 0);
  ASSERT_EQ(::flock(older, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(DirectoryLock(DataDir(dir.path())).state(), LockState::kHeldElsewhere);
  ::close(older);
  EXPECT_EQ(DirectoryLock(DataDir(dir.path())).state(), LockState::kHeld);
}
#endif

TEST(DirectoryLock, ADirectoryThatCannotHoldTheFileIsNoLock) {
  const DataDir missing("/nonexistent-palvio-directory");
  EXPECT_EQ(DirectoryLock(missing).state(), LockState::kUnavailable);
}

}  // namespace
}  // namespace palvio::platform
