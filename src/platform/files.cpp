#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>

#include "platform/file_calls.h"
#include "platform/file_names.h"
#include "platform/system_files.h"

namespace palvio::platform {

namespace {

constexpr int kNameTaken[] = {EEXIST};
// What link() answers where the file system has no hard links (FAT) or refuses this one;
// the copy then goes byte by byte. ENOENT (no source) and EEXIST (name taken) are ours too.
constexpr int kNoLinkHere[] = {EPERM, EXDEV, EOPNOTSUPP, EMLINK, ENOSYS};
constexpr int kLinkAnswers[] = {ENOENT, EEXIST, EPERM, EXDEV, EOPNOTSUPP, EMLINK, ENOSYS};
// A directory that refuses this many fresh temporary names is not one we can write in.
constexpr int kNameTries = 1000;
// Without a prompt to ask, a directory sync that failed is tried this many times in all.
constexpr int kDirectorySyncTries = 3;

bool contains(std::span<const int> errors, int error) {
  return std::ranges::find(errors, error) != errors.end();
}

std::string nextTemporaryName(unsigned& counter) {
  return temporaryName(sys::processId(), ++counter);
}

// Where the new bytes of a file go: its own entry, or for a symbolic link the file the link
// points to, in that file's directory (so the link stays and everything sharing the file sees
// the new bytes); and the mode and owner they must keep, none for a file that is new.
struct Destination {
  std::string directory;
  std::string entry;
  std::optional<sys::FileStatus> old;
};

// `name` is the file replaced, `modeSource` the file whose mode the new one takes.
CallEnd findDestination(FileCalls& calls, std::string_view name, std::string_view modeSource,
                        Destination& destination) {
  const std::string path = calls.pathOf(name);
  destination.directory = calls.directory;
  destination.entry = name;
  if (sys::isSymbolicLink(path)) {
    std::string target;
    // A link that points nowhere fails here (ENOENT): there is no file to update.
    const CallResult followed =
        calls.run(FileCall::kStat, name, [&] { return sys::realPath(path, target); });
    if (!followed.ok()) return followed.end;
    const std::size_t slash = target.rfind('/');
    destination.directory = slash == 0 ? std::string("/") : target.substr(0, slash);
    destination.entry = target.substr(slash + 1);
  }
  const std::string sourcePath = calls.pathOf(modeSource);
  sys::FileStatus old;
  const CallResult stated =
      calls.run(FileCall::kStat, name, [&] { return sys::status(sourcePath, old); }, kMissing);
  if (stated.ok())
    destination.old = old;
  else if (stated.error != ENOENT)
    return stated.end;
  return CallEnd::kDone;
}

CallEnd keepMode(FileCalls& calls, int fd, std::string_view name, const sys::FileStatus& old) {
  return calls.run(FileCall::kChmod, name, [&] { return sys::keepModeAndOwner(fd, old); }).end;
}

// Writes the bytes of `source` to a fresh temporary file in the destination's directory
// (`calls`) and makes them durable; on kDone `temporary` names it, otherwise nothing is left
// behind.
CallEnd writeTemporary(FileCalls& calls, std::string_view target, const Destination& destination,
                       const ByteSource& source, unsigned& counter, std::string& temporary) {
  CallResult created;
  for (int tries = 0; tries < kNameTries; ++tries) {
    temporary = nextTemporaryName(counter);
    created = openFile(calls, FileCall::kCreate, target, temporary, O_WRONLY | O_CREAT | O_EXCL,
                       kNameTaken);
    if (created.error != EEXIST) break;
  }
  if (!created.ok()) return created.end;
  UniqueFd fd(static_cast<int>(created.value));
  CallEnd end = destination.old ? keepMode(calls, fd.fd, target, *destination.old) : CallEnd::kDone;
  if (end == CallEnd::kDone) end = writeFromSource(calls, fd.fd, target, source);
  if (end == CallEnd::kDone) end = syncFile(calls, fd.fd, target);
  if (end == CallEnd::kDone) end = closeFile(calls, fd, target);
  if (end != CallEnd::kDone) removeQuietly(calls, target, temporary);
  return end;
}

// A hard link shares the source's bytes: they must be on disk before a name points at them.
CallEnd syncLinked(FileCalls& calls, std::string_view target, std::string_view temporary) {
  const CallResult opened = openFile(calls, FileCall::kOpenRead, target, temporary, O_RDONLY);
  CallEnd end = opened.end;
  if (opened.ok()) {
    UniqueFd fd(static_cast<int>(opened.value));
    end = syncFile(calls, fd.fd, target);
  }
  if (end != CallEnd::kDone) removeQuietly(calls, target, temporary);
  return end;
}

// After a commit point the change stands whatever the directory sync answers. A sync that
// fails is tried again: by the prompt's Retry, as often as the director asks, or here when no
// one can be asked; one that keeps failing leaves the directory recorded as not durable.
void makeDurable(FileCalls& calls, std::string_view name, std::set<std::string>& unsynced) {
  CallEnd end = syncDirectory(calls, name);
  for (int tries = 1; end != CallEnd::kDone && !calls.handler && tries < kDirectorySyncTries;
       ++tries)
    end = syncDirectory(calls, name);
  if (end == CallEnd::kDone) {
    unsynced.erase(calls.directory);
    calls.lastError = 0;
  } else {
    unsynced.insert(calls.directory);
  }
}

// Renames the durable temporary file over `entry` (the file `target` names) and makes the new
// entry durable as far as the disk allows. kDone once the rename went through.
CallEnd commitTemporary(FileCalls& calls, std::string_view target, std::string_view temporary,
                        std::string_view entry, std::set<std::string>& unsynced) {
  const std::string from = calls.pathOf(temporary);
  const std::string to = calls.pathOf(entry);
  const CallResult renamed = calls.run(FileCall::kRename, target, [&] {
    return sys::rename(from, to);
  });
  if (!renamed.ok()) {
    removeQuietly(calls, target, temporary);
    return renamed.end;
  }
  makeDurable(calls, target, unsynced);
  return CallEnd::kDone;
}

}  // namespace

DataDir::DataDir(std::string directory) : directory_(std::move(directory)) {}

std::string DataDir::resolve(std::string_view dosName) const {
  std::string exact(dosName);
  if (sys::entryExists(directory_ + "/" + exact)) return exact;
  if (listingHolds_ == 0) {
    const std::vector<std::string> entries = sys::listDirectory(directory_);
    return matchDosName(entries, dosName).value_or(std::move(exact));
  }
  if (!listing_) listing_.emplace(sys::listDirectory(directory_));
  return listing_->match(dosName).value_or(std::move(exact));
}

void DataDir::noteEntry(const std::string& name, bool ok, bool present) {
  if (!listing_) return;
  if (!ok)
    listing_.reset();
  else if (present)
    listing_->add(name);
  else
    listing_->remove(name);
}

bool DataDir::exists(std::string_view dosName) const {
  return sys::entryExists(directory_ + "/" + resolve(dosName));
}

std::optional<std::string> DataDir::readFile(std::string_view dosName) {
  return readBounded(dosName, kMaxTextFileBytes, /*refuseLonger=*/true);
}

std::optional<std::string> DataDir::readFileHead(std::string_view dosName,
                                                 std::size_t layoutBytes) {
  return readBounded(dosName, layoutBytes, /*refuseLonger=*/false);
}

std::optional<std::string> DataDir::readBounded(std::string_view dosName, std::size_t limit,
                                                bool refuseLonger) {
  FileCalls calls{injector_, handler_, lastError_, directory_, durable_};
  const std::string name = resolve(dosName);
  // Without O_NONBLOCK a FIFO in the file's place would hold the open until a writer came.
  const CallResult opened =
      openFile(calls, FileCall::kOpenRead, name, name, O_RDONLY | sys::kOpenNoWait, kMissing);
  if (!opened.ok()) return std::nullopt;
  UniqueFd fd(static_cast<int>(opened.value));
  sys::FileStatus st;
  if (!calls.run(FileCall::kStat, name, [&] { return sys::status(fd.fd, st); }).ok())
    return std::nullopt;
  // A folder, a FIFO or a device never holds a tournament file, and reading one could wait or
  // never end (/dev/zero). Retrying would change nothing, so the prompt is not asked.
  if (!st.regular) {
    lastError_ = st.directory ? EISDIR : EINVAL;
    return std::nullopt;
  }
  const auto size = static_cast<std::size_t>(std::max<std::int64_t>(st.size, 0));
  if (refuseLonger && size > limit) {
    lastError_ = EFBIG;
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(std::min(size, limit) + 1);
  // One byte past the limit tells a file that grew while it was read.
  const std::size_t readLimit = refuseLonger ? limit + 1 : limit;
  if (readAll(calls, fd.fd, name, bytes, readLimit) != CallEnd::kDone) return std::nullopt;
  if (bytes.size() > limit) {
    lastError_ = EFBIG;
    return std::nullopt;
  }
  // Closing a file that was only read can lose nothing.
  calls.runQuietly(FileCall::kClose, name, [&] { return sys::close(fd.release()); });
  lastError_ = 0;
  return bytes;
}

namespace {

ByteSource wholeBuffer(std::string_view bytes) {
  return [bytes](const ByteSink& sink) { sink(bytes); };
}

}  // namespace

bool DataDir::replaceFile(std::string_view dosName, std::string_view bytes) {
  return replaceFile(dosName, wholeBuffer(bytes));
}

bool DataDir::replaceFile(std::string_view dosName, const ByteSource& bytes) {
  return replaceWithModeOf(dosName, bytes, dosName);
}

bool DataDir::replaceWithModeOf(std::string_view dosName, const ByteSource& bytes,
                                std::string_view modeSource) {
  FileCalls here{injector_, handler_, lastError_, directory_, durable_};
  const std::string target = resolve(dosName);
  const std::string source = resolve(modeSource);
  for (;;) {
    Destination destination;
    const CallEnd found = findDestination(here, target, source, destination);
    if (found == CallEnd::kStartAgain) continue;
    if (found == CallEnd::kFailed) return false;
    FileCalls calls{injector_, handler_, lastError_, destination.directory, durable_};
    std::string temporary;
    const CallEnd written =
        writeTemporary(calls, target, destination, bytes, temporaryCounter_, temporary);
    if (written == CallEnd::kStartAgain) continue;
    if (written == CallEnd::kFailed) return false;
    const bool committed = commitTemporary(calls, target, temporary, destination.entry,
                                           unsyncedDirectories_) == CallEnd::kDone;
    noteEntry(target, committed, true);
    return committed;
  }
}

bool DataDir::appendFile(std::string_view dosName, std::string_view bytes) {
  FileCalls calls{injector_, handler_, lastError_, directory_, durable_};
  const std::string target = resolve(dosName);
  const std::string path = calls.pathOf(target);
  std::optional<std::int64_t> oldSize;
  for (;;) {
    const CallResult opened =
        openFile(calls, FileCall::kOpenAppend, target, target, O_WRONLY | O_APPEND | O_CREAT);
    if (!opened.ok()) return false;
    UniqueFd fd(static_cast<int>(opened.value));
    CallEnd end = CallEnd::kDone;
    if (!oldSize) {
      sys::FileStatus st;
      if (!calls.run(FileCall::kStat, target, [&] { return sys::status(fd.fd, st); }).ok()) {
        return false;
      }
      oldSize = st.size;
    } else {
      // An earlier try may have left part of the bytes; they go again, whole.
      end = calls
                .run(FileCall::kTruncate, target,
                     [&] { return sys::truncate(fd.fd, *oldSize); })
                .end;
    }
    if (end == CallEnd::kDone) end = writeAll(calls, fd.fd, target, bytes);
    if (end == CallEnd::kDone) end = syncFile(calls, fd.fd, target);
    if (end == CallEnd::kDone) end = closeFile(calls, fd, target);
    if (end == CallEnd::kDone) end = syncDirectory(calls, target);
    noteEntry(target, end == CallEnd::kDone, true);
    if (end == CallEnd::kDone) {
      lastError_ = 0;
      return true;
    }
    if (end == CallEnd::kStartAgain) continue;
    // A partial line would spoil the file for every later reader.
    calls.runQuietly(FileCall::kTruncate, target, [&] { return sys::truncate(path, *oldSize); });
    return false;
  }
}

bool DataDir::removeFile(std::string_view dosName) {
  FileCalls calls{injector_, handler_, lastError_, directory_, durable_};
  const std::string target = resolve(dosName);
  const std::string path = calls.pathOf(target);
  const CallResult removed = calls.run(
      FileCall::kRemove, target, [&] { return sys::remove(path); }, kMissing);
  noteEntry(target, removed.ok(), false);
  if (!removed.ok()) return false;
  makeDurable(calls, target, unsyncedDirectories_);
  return true;
}

bool DataDir::copyFile(std::string_view from, std::string_view to) {
  FileCalls calls{injector_, handler_, lastError_, directory_, durable_};
  const std::string source = resolve(from);
  const std::string target = resolve(to);
  const std::string sourcePath = calls.pathOf(source);
  const std::string targetPath = calls.pathOf(target);
  // Already one file: renaming a link over it would do nothing and leave the link behind.
  if (sys::sameFile(sourcePath, targetPath)) {
    lastError_ = 0;
    return true;
  }
  // A hard link of a symbolic link would be the link, not a copy of the bytes it points to;
  // and a symbolic link as the copy is updated where it points.
  bool byBytes = sys::isSymbolicLink(sourcePath) || sys::isSymbolicLink(targetPath);
  int tries = 0;
  while (!byBytes) {
    const std::string temporary = nextTemporaryName(temporaryCounter_);
    const std::string temporaryPath = calls.pathOf(temporary);
    const CallResult linked = calls.run(
        FileCall::kLink, target,
        [&] { return sys::link(sourcePath, temporaryPath); },
        kLinkAnswers);
    if (linked.ok()) {
      CallEnd end = syncLinked(calls, target, temporary);
      if (end == CallEnd::kDone)
        end = commitTemporary(calls, target, temporary, target, unsyncedDirectories_);
      if (end == CallEnd::kStartAgain) continue;
      noteEntry(target, end == CallEnd::kDone, true);
      return end == CallEnd::kDone;
    }
    if (linked.error == EEXIST && ++tries < kNameTries) continue;
    if (!contains(kNoLinkHere, linked.error)) return false;
    byBytes = true;
  }
  const std::optional<std::string> bytes = readFile(source);
  return bytes && replaceWithModeOf(target, wholeBuffer(*bytes), source);
}

void DataDir::removeStaleTemporaries() {
  FileCalls calls{injector_, handler_, lastError_, directory_, durable_};
  for (const std::string& name : sys::listDirectory(directory_)) {
    if (isTemporaryName(name)) removeQuietly(calls, name, name);
  }
}

}  // namespace palvio::platform
