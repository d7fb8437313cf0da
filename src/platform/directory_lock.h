// Keeps a second copy of the program off a tournament directory while one copy works in it.
//
// The lock is the operating system's lock on the file Palvio.LCK in the directory, taken
// without waiting and held until the lock object goes away; the operating system drops it
// when the process ends in any way, a crash or a kill included. The file itself carries no
// meaning and stays on disk: a lock file left behind is never stale, only a held lock counts.
// (Removing the file on the way out would let a later copy lock a new file while a third one
// still holds the old, removed one.)
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"

namespace palvio::platform {

inline constexpr std::string_view kLockFileName = "Palvio.LCK";

enum class LockState : std::uint8_t {
  kHeld,           // this process holds the directory
  kHeldElsewhere,  // another live process holds it
  // The lock could not be had for another reason: the directory cannot hold the lock file
  // (read-only) or its file system does not lock. The run goes on without it.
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
  std::intptr_t handle_ = -1;  // the open lock file while it is held
};

}  // namespace palvio::platform
