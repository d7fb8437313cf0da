// The directory lock on Windows: LockFileEx on Palvio.LCK, exclusive and without waiting.
// The file is held open without sharing its deletion, so while a copy runs the file can be
// neither removed nor renamed, and every later copy meets the same locked file. Windows drops
// the lock when the handle is closed or the process ends in any way.
#include <windows.h>

#include <string>

#include "platform/directory_lock.h"
#include "platform/wide_text_win32.h"

namespace palvio::platform {

namespace {

// Reading and writing are shared with the other copies that come to try the lock; deleting
// and renaming are not.
constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
// A reparse point (a symbolic link, a junction) is opened as itself, never followed.
constexpr DWORD kFlags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
constexpr DWORD kNotAFileAttributes = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;

bool notAFile(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotAFileAttributes) != 0;
}

HANDLE openLockFile(const std::wstring& name) {
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr,
                            OPEN_ALWAYS, kFlags, nullptr);
  // A lock file already there can still be locked where it cannot be written.
  if (file == INVALID_HANDLE_VALUE &&
      (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT))
    file = CreateFileW(name.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, kFlags, nullptr);
  return file;
}

// Checked on what was opened: the name may have changed since the look.
bool isRegularFile(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  return GetFileType(file) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(file, &information) != 0 &&
         (information.dwFileAttributes & kNotAFileAttributes) == 0;
}

}  // namespace

DirectoryLock::DirectoryLock(const DataDir& files) {
  const std::wstring name = widen(files.directory() + "/" + files.resolve(kLockFileName));
  if (notAFile(name)) {
    state_ = LockState::kLockFileNotAFile;
    return;
  }
  const HANDLE file = openLockFile(name);
  if (file == INVALID_HANDLE_VALUE) return;
  if (!isRegularFile(file)) {
    CloseHandle(file);
    state_ = LockState::kLockFileNotAFile;
    return;
  }
  OVERLAPPED whole{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                 &whole) != 0) {
    state_ = LockState::kHeld;
    lockFile_ = reinterpret_cast<std::intptr_t>(file);
    return;
  }
  if (GetLastError() == ERROR_LOCK_VIOLATION) state_ = LockState::kHeldElsewhere;
  CloseHandle(file);
}

DirectoryLock::~DirectoryLock() {
  // Closing the file drops the lock.
  if (lockFile_ != -1) CloseHandle(reinterpret_cast<HANDLE>(lockFile_));
}

}  // namespace palvio::platform
