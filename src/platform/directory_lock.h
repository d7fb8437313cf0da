// Keeps a second copy of the program off a tournament directory while one copy works in it.
//
// The lock is the operating system's, taken without waiting and held until the lock object
// goes away; the operating system drops it when the process ends in any way, a crash or a kill
// included. What is locked must stay while the directory is in use, whatever is done to its
// names meanwhile: on Linux the directory itself is locked, and the file Palvio.LCK beside
// the tournament's files as well (the lock earlier versions take, so that both keep off each
// other); on Windows the open Palvio.LCK is locked, and an open file cannot be removed or
// renamed there. Where the directory cannot be locked (a file system that does not lock
// folders) the lock file's lock is the lock. The file itself carries no meaning and stays on
// disk: a lock file left behind is never stale, only a held lock counts.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"
#include "platform/plain_console.h"

namespace palvio::platform {

inline constexpr std::string_view kLockFileName = "Palvio.LCK";

enum class LockState : std::uint8_t {
  kHeld,           // this process holds the directory
  kHeldElsewhere,  // another live process holds it
  // Palvio.LCK is there but is not a regular file (a folder, a FIFO, a device, a symbolic
  // link): it cannot be locked, and a copy that went on would run with no lock at all.
  kLockFileNotAFile,
  // The lock could not be had for another reason: a directory that cannot be opened, or whose
  // file system does not lock. The run goes on without it.
  kUnavailable,
};

class DirectoryLock {
 public:
  // Tries once, without waiting, to lock the directory of `files`.
  explicit DirectoryLock(const DataDir& files);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  LockState state() const { return state_; }

 private:
  LockState state_ = LockState::kUnavailable;
  std::intptr_t lockFile_ = -1;  // the open lock file while it is locked
#ifndef _WIN32
  int directory_ = -1;  // the open directory while it is locked
#endif
};

// The refusal of a start when the state is kLockFileNotAFile, naming the file.
void printLockFileNotAFile(PlainConsole& console);

}  // namespace palvio::platform
