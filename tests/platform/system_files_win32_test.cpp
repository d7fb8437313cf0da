// The file layer on Windows itself: how its errors reach the disk-error prompt, and the
// sharing that lets a replacement go over a file another program holds open.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/files.h"
#include "platform/system_errors_win32.h"
#include "platform/wide_text_win32.h"

namespace palvio::platform {
namespace {

TEST(Win32Files, SystemErrorsReachThePromptsThreeClasses) {
  struct Case {
    DWORD code;
    bool modifying;
    DiskErrorKind kind;
  };
  const Case cases[] = {
      {ERROR_WRITE_PROTECT, true, DiskErrorKind::kWriteProtected},
      {ERROR_WRITE_PROTECT, false, DiskErrorKind::kWriteProtected},
      {ERROR_ACCESS_DENIED, true, DiskErrorKind::kWriteProtected},
      {ERROR_ACCESS_DENIED, false, DiskErrorKind::kGeneralFailure},
      {ERROR_SHARING_VIOLATION, true, DiskErrorKind::kWriteProtected},
      {ERROR_NOT_READY, false, DiskErrorKind::kDriveNotReady},
      {ERROR_DEV_NOT_EXIST, true, DiskErrorKind::kDriveNotReady},
      {ERROR_NETNAME_DELETED, true, DiskErrorKind::kDriveNotReady},
      {ERROR_BAD_NETPATH, false, DiskErrorKind::kDriveNotReady},
      {ERROR_SEM_TIMEOUT, false, DiskErrorKind::kDriveNotReady},
      {ERROR_CRC, false, DiskErrorKind::kGeneralFailure},
      {ERROR_DISK_FULL, true, DiskErrorKind::kGeneralFailure},
      {ERROR_GEN_FAILURE, true, DiskErrorKind::kGeneralFailure},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classifyErrno(errnoFromSystemError(c.code), c.modifying), c.kind) << c.code;
  }
  // The answers the layer handles itself rather than putting to the director.
  EXPECT_EQ(errnoFromSystemError(ERROR_FILE_NOT_FOUND), ENOENT);
  EXPECT_EQ(errnoFromSystemError(ERROR_PATH_NOT_FOUND), ENOENT);
  EXPECT_EQ(errnoFromSystemError(ERROR_FILE_EXISTS), EEXIST);
  EXPECT_EQ(errnoFromSystemError(ERROR_INVALID_FUNCTION), EOPNOTSUPP);
}

// Windows will not rename over a file another program has open: the director hears of it
// as a refusal, closes the other program and answers Retry.
TEST(Win32Files, ReplacingAFileHeldOpenAsksAndRetryCompletesIt) {
  testing::TempDir dir;
  dir.write("PALVIO1.DAT", "old");
  HANDLE viewer = CreateFileW(widen(dir.file("PALVIO1.DAT")).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
  DataDir files(dir.path());
  std::vector<DiskErrorKind> prompts;
  files.setDiskErrorHandler([&](DiskErrorKind kind) {
    prompts.push_back(kind);
    EXPECT_EQ(dir.read("PALVIO1.DAT"), "old");
    CloseHandle(viewer);
    return DiskAnswer::kRetry;
  });
  const bool replaced = files.replaceFile("Palvio1.Dat", "new bytes");
  if (prompts.empty()) CloseHandle(viewer);  // a Windows that renames over open files
  EXPECT_TRUE(replaced);
  EXPECT_LE(prompts.size(), 1u);
  for (DiskErrorKind kind : prompts) EXPECT_EQ(kind, DiskErrorKind::kWriteProtected);
  EXPECT_EQ(files.readFile("palvio1.dat"), "new bytes");
}

TEST(Win32Files, AppendCopyAndRemoveGoThroughTheWindowsCalls) {
  testing::TempDir dir;
  dir.write("PALVIO1.DAT", "new bytes");
  DataDir files(dir.path());
  EXPECT_TRUE(files.appendFile("Palvio1.Dat", "+more"));
  EXPECT_TRUE(files.appendFile("Palvio1.Dat", "+again"));
  EXPECT_EQ(dir.read("PALVIO1.DAT"), "new bytes+more+again");
  EXPECT_TRUE(files.copyFile("Palvio1.Dat", "Palvio1.Bak"));
  EXPECT_EQ(files.readFile("Palvio1.Bak"), "new bytes+more+again");
  EXPECT_TRUE(files.removeFile("PALVIO1.BAK"));
  EXPECT_FALSE(files.exists("Palvio1.Bak"));
}

TEST(Win32Files, MissingFileIsNotADiskError) {
  testing::TempDir dir;
  DataDir files(dir.path());
  int prompts = 0;
  files.setDiskErrorHandler([&](DiskErrorKind) {
    ++prompts;
    return DiskAnswer::kFail;
  });
  EXPECT_EQ(files.readFile("Turno.001"), std::nullopt);
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(files.lastError(), ENOENT);
}

bool isReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

void makeReadOnly(const std::string& path) {
  ASSERT_NE(SetFileAttributesW(widen(path).c_str(), FILE_ATTRIBUTE_READONLY), 0) << path;
}

// The read-only attribute is Windows' mode: a replacement keeps it, as the Linux build keeps a
// 0444 file's mode, and the next replacement goes over it again. A backup copy takes it from
// the file it copies; removing a read-only file works, as on Linux.
TEST(Win32Files, AReadOnlyFileReplacedStaysReadOnly) {
  for (const char* name : {"Palvio.DBA", "IntRat.TXT", "Turno.003"}) {
    testing::TempDir dir;
    dir.write(name, "old");
    makeReadOnly(dir.file(name));
    DataDir files(dir.path());
    int prompts = 0;
    files.setDiskErrorHandler([&](DiskErrorKind) {
      ++prompts;
      return DiskAnswer::kFail;
    });
    for (const char* bytes : {"new", "newer"}) {
      ASSERT_TRUE(files.replaceFile(name, bytes)) << name;
      EXPECT_EQ(dir.read(name), bytes) << name;
      EXPECT_TRUE(isReadOnly(dir.file(name))) << name;
    }
    EXPECT_TRUE(files.replaceFile("Other.TXT", "writable")) << name;
    EXPECT_FALSE(isReadOnly(dir.file("Other.TXT"))) << name;
    EXPECT_TRUE(files.copyFile(name, "Copia.BAK")) << name;
    EXPECT_EQ(dir.read("Copia.BAK"), "newer") << name;
    EXPECT_TRUE(isReadOnly(dir.file("Copia.BAK"))) << name;
    EXPECT_TRUE(files.removeFile(name)) << name;
    EXPECT_FALSE(dir.exists(name)) << name;
    EXPECT_EQ(prompts, 0) << name;
  }
}

// A folder in a file's place is unreadable at once, as on Linux: no disk-error prompt.
TEST(Win32Files, AFolderInAFilesPlaceIsUnreadableWithoutAPrompt) {
  testing::TempDir dir;
  ASSERT_NE(CreateDirectoryW(widen(dir.file("Turno.002")).c_str(), nullptr), 0);
  DataDir files(dir.path());
  int prompts = 0;
  files.setDiskErrorHandler([&](DiskErrorKind) {
    ++prompts;
    return DiskAnswer::kFail;
  });
  const ReadResult read = files.readFile("Turno.002");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), FileError::kUnreadable);
  EXPECT_EQ(prompts, 0);
}

}  // namespace
}  // namespace palvio::platform
