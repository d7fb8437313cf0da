// What a replacement keeps of the file it replaces, on real files: the commit point and the
// directory sync after it, the mode and owner, and symbolic links.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "fixtures/file_faults.h"
#include "fixtures/temp_dir.h"
#include "platform/file_names.h"
#include "platform/files.h"

namespace palvio::platform {
namespace {

using testing::CallRecorder;
using testing::FailOnName;
using testing::TempDir;

constexpr std::string_view kOld = "old database\r\n";
constexpr std::string_view kNew = "new database\r\n";

struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

bool isLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool holdsTemporaries(const std::string& directory) {
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (isTemporaryName(entry.path().filename().string())) return true;
  return false;
}

// Every directory sync fails; the calls before it go through.
TEST(CommitPoint, DirectorySyncThatKeepsFailingLeavesTheNewFileReportedNotDurable) {
  TempDir dir;
  dir.write("Palvio.DBA", kOld);
  DataDir files(dir.path());
  FailOnName unsynced("Palvio.DBA", EIO, FileCall::kFsyncDir);
  CallRecorder recorder(&unsynced);
  files.setFaultInjector(&recorder);

  EXPECT_TRUE(files.replaceFile("Palvio.DBA", kNew)) << "the rename is the commit point";
  EXPECT_EQ(dir.read("Palvio.DBA"), kNew);
  EXPECT_FALSE(files.changesDurable());
  EXPECT_EQ(files.lastError(), EIO);
  int syncs = 0;
  for (const auto& call : recorder.calls()) syncs += call.call == FileCall::kFsyncDir ? 1 : 0;
  EXPECT_EQ(syncs, 3) << "without a prompt the sync is tried three times in all";

  // A sync of the same directory that goes through covers the earlier rename too.
  files.setFaultInjector(nullptr);
  EXPECT_TRUE(files.replaceFile("Palvio.DBK", kOld));
  EXPECT_TRUE(files.changesDurable());
  EXPECT_EQ(files.lastError(), 0);
}

TEST(CommitPoint, DeletionStandsWhenOnlyTheDirectorySyncFails) {
  TempDir dir;
  dir.write("Turno.002", kOld);
  DataDir files(dir.path());
  FailOnName unsynced("Turno.002", EIO, FileCall::kFsyncDir);
  files.setFaultInjector(&unsynced);
  int prompts = 0;
  files.setDiskErrorHandler([&](DiskErrorKind) {
    ++prompts;
    return DiskAnswer::kFail;
  });
  EXPECT_TRUE(files.removeFile("Turno.002"));
  EXPECT_FALSE(dir.exists("Turno.002"));
  EXPECT_EQ(prompts, 1) << "the prompt's Cancel ends the tries";
  EXPECT_FALSE(files.changesDurable());
}

// The mode of the replaced file, whatever the umask; and its owner, where the run may set it.
TEST(KeptAttributes, ReplacementKeepsModeAndOwner) {
  const bool root = ::geteuid() == 0;
  for (mode_t mode : {0600u, 0640u, 0444u, 0664u, 02750u}) {
    SCOPED_TRACE(::testing::Message() << std::oct << mode);
    TempDir dir;
    dir.write("Palvio.DBA", kOld);
    const std::string path = dir.file("Palvio.DBA");
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);  // after chown, which clears set-id bits
    DataDir files(dir.path());
    ASSERT_TRUE(files.replaceFile("Palvio.DBA", kNew));
    EXPECT_EQ(dir.read("Palvio.DBA"), kNew);
    const struct stat st = statOf(path);
    EXPECT_EQ(st.st_mode & 07777, mode);
    if (root) {
      EXPECT_EQ(st.st_uid, 4321u);
      EXPECT_EQ(st.st_gid, 4322u);
    }
  }
}

// A backup takes the mode of the file it copies, by hard link or byte by byte.
TEST(KeptAttributes, CopyTakesTheModeOfItsSource) {
  for (bool hardLinks : {true, false}) {
    SCOPED_TRACE(hardLinks ? "hard link" : "bytes");
    TempDir dir;
    dir.write("Palvio.DBA", kOld);
    dir.write("Palvio.DBK", "older\r\n");
    ASSERT_EQ(::chmod(dir.file("Palvio.DBA").c_str(), 0600), 0);
    ASSERT_EQ(::chmod(dir.file("Palvio.DBK").c_str(), 0644), 0);
    DataDir files(dir.path());
    palvio::testing::FailEveryCallOf noLinks(FileCall::kLink, EXDEV);  // a FAT stick
    if (!hardLinks) files.setFaultInjector(&noLinks);
    ASSERT_TRUE(files.copyFile("Palvio.DBA", "Palvio.DBK"));
    EXPECT_EQ(dir.read("Palvio.DBK"), kOld);
    EXPECT_EQ(statOf(dir.file("Palvio.DBK")).st_mode & 07777, 0600u);
  }
}

// The database shared through a link from another folder: the file it points to is replaced
// in its own folder, the link stays, and the backup is a file of the old bytes.
TEST(SymbolicLinks, LinkedDatabaseIsUpdatedWhereItPointsAndBackedUpAsBytes) {
  TempDir shared;
  TempDir dir;
  shared.write("Palvio.DBA", kOld);
  ASSERT_EQ(::chmod(shared.file("Palvio.DBA").c_str(), 0640), 0);
  const std::string link = dir.file("Palvio.DBA");
  ASSERT_EQ(::symlink(shared.file("Palvio.DBA").c_str(), link.c_str()), 0);
  DataDir files(dir.path());

  ASSERT_TRUE(files.copyFile("Palvio.DBA", "Palvio.DBK"));
  ASSERT_TRUE(files.replaceFile("Palvio.DBA", kNew));

  EXPECT_TRUE(isLink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), shared.file("Palvio.DBA"));
  EXPECT_EQ(shared.read("Palvio.DBA"), kNew);
  EXPECT_EQ(statOf(shared.file("Palvio.DBA")).st_mode & 07777, 0640u);
  EXPECT_FALSE(isLink(dir.file("Palvio.DBK")));
  EXPECT_EQ(dir.read("Palvio.DBK"), kOld);
  EXPECT_EQ(statOf(dir.file("Palvio.DBK")).st_mode & 07777, 0640u);
  EXPECT_FALSE(holdsTemporaries(dir.path()));
  EXPECT_FALSE(holdsTemporaries(shared.path()));
}

// A relative link, and a link to a link, are followed as the system follows them.
TEST(SymbolicLinks, RelativeAndChainedLinksAreFollowed) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("archivio"));
  dir.write("archivio/Palvio2.DBA", kOld);
  ASSERT_EQ(::symlink("archivio/Palvio2.DBA", dir.file("registro").c_str()), 0);
  ASSERT_EQ(::symlink("registro", dir.file("Palvio2.DBA").c_str()), 0);
  DataDir files(dir.path());
  ASSERT_TRUE(files.replaceFile("Palvio2.DBA", kNew));
  EXPECT_TRUE(isLink(dir.file("Palvio2.DBA")));
  EXPECT_TRUE(isLink(dir.file("registro")));
  EXPECT_EQ(dir.read("archivio/Palvio2.DBA"), kNew);
}

// A link that points nowhere is a file that cannot be read, not a missing one, and nothing is
// written in its place.
TEST(SymbolicLinks, DanglingLinkIsThereButUnreadableAndNotReplaced) {
  TempDir dir;
  const std::string link = dir.file("Palvio.DBA");
  ASSERT_EQ(::symlink("chiavetta/Palvio.DBA", link.c_str()), 0);
  DataDir files(dir.path());
  EXPECT_TRUE(files.exists("Palvio.DBA"));
  EXPECT_EQ(files.readFile("Palvio.DBA"), std::nullopt);
  EXPECT_FALSE(files.replaceFile("Palvio.DBA", kNew));
  EXPECT_EQ(files.lastError(), ENOENT);
  EXPECT_FALSE(files.copyFile("Palvio.DBA", "Palvio.DBK"));
  EXPECT_TRUE(isLink(link));
  EXPECT_EQ(std::filesystem::read_symlink(link), "chiavetta/Palvio.DBA");
  EXPECT_FALSE(dir.exists("Palvio.DBK"));
  EXPECT_FALSE(holdsTemporaries(dir.path()));
}

// Where links are not followed, a link in a file's place is never read nor written through:
// the new file takes the link's place, with a new file's mode, whether the link points at a
// file (kept as it was), at nothing, or at a file that already holds the new bytes.
TEST(SymbolicLinks, NotFollowedTheLinkItselfIsReplaced) {
  TempDir outside;
  outside.write("vittima.txt", kOld);
  outside.write("uguale.txt", kNew);
  ASSERT_EQ(::chmod(outside.file("vittima.txt").c_str(), 0604), 0);
  struct Case {
    const char* name;
    std::string target;
  };
  const Case cases[] = {{"index.html", outside.file("vittima.txt")},
                        {"classifica.html", outside.file("manca/nulla.txt")},
                        {"stile.css", outside.file("uguale.txt")}};
  TempDir dir;
  for (const Case& c : cases) ASSERT_EQ(::symlink(c.target.c_str(), dir.file(c.name).c_str()), 0);
  DataDir files(dir.path());
  files.setFollowLinks(false);
  ASSERT_TRUE(files.replaceFile("nuovo.txt", kNew));
  const auto newMode = statOf(dir.file("nuovo.txt")).st_mode & 07777;
  for (const Case& c : cases) {
    EXPECT_TRUE(files.exists(c.name)) << c.name;
    const ReadResult read = files.readFile(c.name);
    ASSERT_FALSE(read) << c.name;
    EXPECT_EQ(read.error(), FileError::kUnreadable) << c.name;
    EXPECT_EQ(files.lastError(), ELOOP) << c.name;
    ASSERT_TRUE(files.replaceFile(c.name, kNew)) << c.name;
    EXPECT_FALSE(isLink(dir.file(c.name))) << c.name;
    EXPECT_EQ(dir.read(c.name), kNew) << c.name;
    EXPECT_EQ(statOf(dir.file(c.name)).st_mode & 07777, newMode) << c.name;
  }
  EXPECT_EQ(outside.read("vittima.txt"), kOld);
  EXPECT_EQ(statOf(outside.file("vittima.txt")).st_mode & 07777, 0604u);
  EXPECT_EQ(outside.read("uguale.txt"), kNew);
  EXPECT_FALSE(outside.exists("manca"));
  EXPECT_FALSE(holdsTemporaries(dir.path()));
  EXPECT_FALSE(holdsTemporaries(outside.path()));
}

}  // namespace
}  // namespace palvio::platform
