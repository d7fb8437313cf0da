// The directory lock on Windows: LockFileEx on Palvio.LCK, exclusive and without waiting.
// Windows drops it when the handle is closed or the process ends in any way.
#include <windows.h>

#include <string>

#include "platform/directory_lock.h"
#include "platform/wide_text_win32.h"

namespace palvio::platform {

namespace {

HANDLE openLockFile(const std::string& path) {
  const std::wstring name = widen(path);
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A lock file already there can still be locked where it cannot be written.
  if (file == INVALID_HANDLE_VALUE &&
      (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT))
    file = CreateFileW(name.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  return file;
}

}  // namespace

DirectoryLock::DirectoryLock(const DataDir& files) {
  const HANDLE file = openLockFile(files.directory() + "/" + files.resolve(kLockFileName));
  if (file == INVALID_HANDLE_VALUE) return;
  OVERLAPPED whole{};
  if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                 &whole) != 0) {
    state_ = LockState::kHeld;
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return;
  }
  if (GetLastError() == ERROR_LOCK_VIOLATION) state_ = LockState::kHeldElsewhere;
  CloseHandle(file);
}

DirectoryLock::~DirectoryLock() {
  // Closing the file drops the lock.
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace palvio::platform
