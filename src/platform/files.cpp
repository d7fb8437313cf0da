#include "platform/files.h"

#include <algorithm>
#include <cerrno>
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

bool contains(std::span<const int> errors, int error) {
  return std::ranges::find(errors, error) != errors.end();
}

std::string nextTemporaryName(unsigned& counter) {
  return temporaryName(sys::processId(), ++counter);
}

// Writes `bytes` to a fresh temporary file beside `target` and makes them durable; on kDone
// `temporary` names it, otherwise nothing is left behind.
CallEnd writeTemporary(FileCalls& calls, std::string_view target, std::string_view bytes,
                       unsigned& counter, std::string& temporary) {
  CallResult created;
  for (int tries = 0; tries < kNameTries; ++tries) {
    temporary = nextTemporaryName(counter);
    created = openFile(calls, FileCall::kCreate, target, temporary, O_WRONLY | O_CREAT | O_EXCL,
                       kNameTaken);
    if (created.error != EEXIST) break;
  }
  if (!created.ok()) return created.end;
  UniqueFd fd(static_cast<int>(created.value));
  CallEnd end = writeAll(calls, fd.fd, target, bytes);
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

// Renames the durable temporary file over `target` and makes the new entry durable.
CallEnd commitTemporary(FileCalls& calls, std::string_view temporary, std::string_view target) {
  const std::string from = calls.pathOf(temporary);
  const std::string to = calls.pathOf(target);
  const CallResult renamed =
      calls.run(FileCall::kRename, target, [&] { return sys::rename(from, to); });
  if (!renamed.ok()) {
    removeQuietly(calls, target, temporary);
    return renamed.end;
  }
  return syncDirectory(calls, target);
}

}  // namespace

DataDir::DataDir(std::string directory) : directory_(std::move(directory)) {}

std::string DataDir::resolve(std::string_view dosName) const {
  std::string exact(dosName);
  if (sys::entryExists(directory_ + "/" + exact)) return exact;
  const std::vector<std::string> entries = sys::listDirectory(directory_);
  return matchDosName(entries, dosName).value_or(std::move(exact));
}

bool DataDir::exists(std::string_view dosName) const {
  return sys::fileExists(directory_ + "/" + resolve(dosName));
}

std::optional<std::string> DataDir::readFile(std::string_view dosName) {
  FileCalls calls{injector_, handler_, lastError_, directory_};
  const std::string name = resolve(dosName);
  const CallResult opened = openFile(calls, FileCall::kOpenRead, name, name, O_RDONLY, kMissing);
  if (!opened.ok()) return std::nullopt;
  UniqueFd fd(static_cast<int>(opened.value));
  std::string bytes;
  if (readAll(calls, fd.fd, name, bytes) != CallEnd::kDone) return std::nullopt;
  // Closing a file that was only read can lose nothing.
  calls.runQuietly(FileCall::kClose, name, [&] { return sys::close(fd.release()); });
  lastError_ = 0;
  return bytes;
}

bool DataDir::replaceFile(std::string_view dosName, std::string_view bytes) {
  FileCalls calls{injector_, handler_, lastError_, directory_};
  const std::string target = resolve(dosName);
  for (;;) {
    std::string temporary;
    const CallEnd written = writeTemporary(calls, target, bytes, temporaryCounter_, temporary);
    if (written == CallEnd::kStartAgain) continue;
    if (written == CallEnd::kFailed) return false;
    if (commitTemporary(calls, temporary, target) != CallEnd::kDone) return false;
    lastError_ = 0;
    return true;
  }
}

bool DataDir::appendFile(std::string_view dosName, std::string_view bytes) {
  FileCalls calls{injector_, handler_, lastError_, directory_};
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
      std::int64_t size = 0;
      if (!calls.run(FileCall::kStat, target, [&] { return sys::size(fd.fd, size); }).ok()) {
        return false;
      }
      oldSize = size;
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
  FileCalls calls{injector_, handler_, lastError_, directory_};
  const std::string target = resolve(dosName);
  const std::string path = calls.pathOf(target);
  const CallResult removed =
      calls.run(FileCall::kRemove, target, [&] { return sys::remove(path); }, kMissing);
  if (!removed.ok() || syncDirectory(calls, target) != CallEnd::kDone) return false;
  lastError_ = 0;
  return true;
}

bool DataDir::copyFile(std::string_view from, std::string_view to) {
  FileCalls calls{injector_, handler_, lastError_, directory_};
  const std::string source = resolve(from);
  const std::string target = resolve(to);
  const std::string sourcePath = calls.pathOf(source);
  // Already one file: renaming a link over it would do nothing and leave the link behind.
  if (sys::sameFile(sourcePath, calls.pathOf(target))) {
    lastError_ = 0;
    return true;
  }
  int tries = 0;
  for (;;) {
    const std::string temporary = nextTemporaryName(temporaryCounter_);
    const std::string temporaryPath = calls.pathOf(temporary);
    const CallResult linked = calls.run(
        FileCall::kLink, target,
        [&] { return sys::link(sourcePath, temporaryPath); },
        kLinkAnswers);
    if (linked.ok()) {
      CallEnd end = syncLinked(calls, target, temporary);
      if (end == CallEnd::kDone) end = commitTemporary(calls, temporary, target);
      if (end == CallEnd::kStartAgain) continue;
      if (end != CallEnd::kDone) return false;
      lastError_ = 0;
      return true;
    }
    if (linked.error == EEXIST && ++tries < kNameTries) continue;
    if (!contains(kNoLinkHere, linked.error)) return false;
    const std::optional<std::string> bytes = readFile(source);
    return bytes && replaceFile(target, *bytes);
  }
}

void DataDir::removeStaleTemporaries() {
  FileCalls calls{injector_, handler_, lastError_, directory_};
  for (const std::string& name : sys::listDirectory(directory_)) {
    if (isTemporaryName(name)) removeQuietly(calls, name, name);
  }
}

}  // namespace palvio::platform
