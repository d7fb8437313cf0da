#include "platform/file_calls.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>

namespace palvio::platform {

namespace {

// Calls of a save, whose data is not yet safe when they fail: writes, syncs, renames,
// deletions, and the look-ups a save makes of the file it replaces or appends to.
bool modifies(FileCall kind, bool saving) {
  if (kind == FileCall::kLookup || kind == FileCall::kList) return saving;
  return kind != FileCall::kOpenRead && kind != FileCall::kRead;
}

bool isSync(FileCall kind) {
  return kind == FileCall::kFsync || kind == FileCall::kFsyncDir;
}

// What one try of a call gives: its result, or the errno it failed with.
struct Try {
  long value;
  int error;
};

Try tryCall(FaultInjector* injector, FileCall kind, std::string_view name,
            const std::function<long()>& call) {
  for (;;) {
    int error = injector != nullptr ? injector->beforeCall(kind, name) : 0;
    if (error == 0) {
      errno = 0;
      const long value = call();
      if (value >= 0) return {value, 0};
      error = errno != 0 ? errno : EIO;
    }
    if (error == EINTR) continue;
    // A file system that cannot sync at all offers nothing better than its own writes.
    if (error == EINVAL && isSync(kind)) return {0, 0};
    return {-1, error};
  }
}

}  // namespace

DiskErrorKind classifyErrno(int error, bool modifying) {
  switch (error) {
    case EROFS:
      return DiskErrorKind::kWriteProtected;
    case EACCES:
    case EPERM:
      // Refused while saving: the director must hear of it, or the work is lost unseen.
      return modifying ? DiskErrorKind::kWriteProtected : DiskErrorKind::kGeneralFailure;
#ifdef ENOMEDIUM  // Linux only, as is ESTALE
    case ENOMEDIUM:
    case ESTALE:
#endif
    case ENXIO:
    case ENODEV:
    case ETIMEDOUT:
    case ENOTCONN:
      return DiskErrorKind::kDriveNotReady;
    default:
      return DiskErrorKind::kGeneralFailure;
  }
}

std::string FileCalls::pathOf(std::string_view name) const {
  return directory + "/" + std::string(name);
}

CallResult FileCalls::run(FileCall kind, std::string_view name, const std::function<long()>& call,
                          std::span<const int> callerHandles) {
  for (;;) {
    const Try attempt = tryCall(injector, kind, name, call);
    if (attempt.error == 0) return {attempt.value, CallEnd::kDone, 0};
    lastError = attempt.error;
    const CallResult failed{-1, CallEnd::kFailed, attempt.error};
    if (std::ranges::find(callerHandles, attempt.error) != callerHandles.end()) return failed;
    if (!handler) return failed;
    // kAbort should never come back (the handler ends the program); if it does, fail.
    if (handler(classifyErrno(attempt.error, modifies(kind, saving))) != DiskAnswer::kRetry)
      return failed;
    if (kind == FileCall::kFsync || kind == FileCall::kClose) {
      return {-1, CallEnd::kStartAgain, attempt.error};
    }
  }
}

CallResult FileCalls::runQuietly(FileCall kind, std::string_view name,
                                 const std::function<long()>& call) {
  const Try attempt = tryCall(injector, kind, name, call);
  if (attempt.error == 0) return {attempt.value, CallEnd::kDone, 0};
  return {-1, CallEnd::kFailed, attempt.error};
}

CallResult openFile(FileCalls& calls, FileCall kind, std::string_view name, std::string_view file,
                    int flags, std::span<const int> callerHandles) {
  const std::string path = calls.pathOf(file);
  return calls.run(
      kind, name, [&] { return calls.fs.open(path, flags); }, callerHandles);
}

CallEnd writeAll(FileCalls& calls, int fd, std::string_view name, std::string_view bytes) {
  while (!bytes.empty()) {
    const CallResult written = calls.run(FileCall::kWrite, name, [&] {
      const long n = calls.fs.write(fd, bytes.data(), bytes.size());
      // A write that takes nothing would loop for ever; the device is at fault.
      if (n == 0) errno = EIO;
      return n == 0 ? -1L : n;
    });
    if (!written.ok()) return written.end;
    bytes.remove_prefix(static_cast<std::size_t>(written.value));
  }
  return CallEnd::kDone;
}

CallEnd writeFromSource(FileCalls& calls, int fd, std::string_view name, const ByteSource& source) {
  constexpr std::size_t kGathered = 64 * 1024;
  std::string buffer;
  CallEnd end = CallEnd::kDone;
  auto flush = [&] {
    if (end == CallEnd::kDone) end = writeAll(calls, fd, name, buffer);
    buffer.clear();
  };
  // After a failure the rest of the pieces are passed over: the replacement is given up or
  // started again from the beginning.
  source([&](std::string_view piece) {
    if (end != CallEnd::kDone) return;
    if (buffer.size() + piece.size() > kGathered) flush();
    if (piece.size() >= kGathered) {
      if (end == CallEnd::kDone) end = writeAll(calls, fd, name, piece);
    } else {
      if (buffer.capacity() < kGathered) buffer.reserve(kGathered);
      buffer += piece;
    }
  });
  if (!buffer.empty()) flush();
  return end;
}

CallEnd readAll(FileCalls& calls, int fd, std::string_view name, std::string& out,
                std::size_t limit) {
  constexpr std::size_t kStep = 64 * 1024;
  while (out.size() < limit) {
    const std::size_t start = out.size();
    const std::size_t room = out.capacity() > start ? out.capacity() - start : kStep;
    const std::size_t wanted = std::min(room, limit - start);
    out.resize(start + wanted);
    const CallResult got = calls.run(FileCall::kRead, name,
                                     [&] { return calls.fs.read(fd, out.data() + start, wanted); });
    out.resize(start + (got.ok() ? static_cast<std::size_t>(got.value) : 0));
    if (!got.ok()) return got.end;
    if (got.value == 0) return CallEnd::kDone;
  }
  return CallEnd::kDone;
}

CallEnd readPieces(FileCalls& calls, int fd, std::string_view name, const ByteSink& sink,
                   std::size_t limit, std::size_t& count) {
  constexpr std::size_t kPiece = 64 * 1024;
  std::string buffer(std::min(kPiece, limit), '\0');
  count = 0;
  while (count < limit) {
    const std::size_t wanted = std::min(buffer.size(), limit - count);
    const CallResult got =
        calls.run(FileCall::kRead, name, [&] { return calls.fs.read(fd, buffer.data(), wanted); });
    if (!got.ok()) return got.end;
    if (got.value == 0) return CallEnd::kDone;
    const auto size = static_cast<std::size_t>(got.value);
    sink(std::string_view(buffer.data(), size));
    count += size;
  }
  return CallEnd::kDone;
}

CallEnd syncFile(FileCalls& calls, int fd, std::string_view name) {
  if (!calls.durable) return CallEnd::kDone;
  return calls.run(FileCall::kFsync, name, [&] { return calls.fs.sync(fd); }).end;
}

CallEnd closeFile(FileCalls& calls, FileHandle& fd, std::string_view name) {
  return calls
      .run(FileCall::kClose, name,
           [&] {
             // Linux releases the descriptor even when close fails, so it is never closed
             // twice; EINTR after a sync loses nothing.
             const long result = calls.fs.close(fd.release());
             return (result < 0 && errno == EINTR) ? 0L : result;
           })
      .end;
}

CallEnd syncDirectory(FileCalls& calls, std::string_view name) {
  if (!calls.durable) return CallEnd::kDone;
  return calls
      .run(FileCall::kFsyncDir, name, [&] { return calls.fs.syncDirectory(calls.directory); })
      .end;
}

void removeQuietly(FileCalls& calls, std::string_view name, std::string_view file) {
  const std::string path = calls.pathOf(file);
  calls.runQuietly(FileCall::kRemove, name, [&] { return calls.fs.remove(path); });
}

}  // namespace palvio::platform
