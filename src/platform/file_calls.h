// The gate every system call of the file layer passes through, and the few whole steps the
// operations are made of (open, write all, read all, sync, close).
//
// A call is first put to the fault injector (which may fail it with an errno, or throw to
// model a crash), then made. A failure is classified and put to the disk-error handler:
// Retry repeats the call; any other answer, or no handler, fails it. A failed sync or close
// cannot simply be repeated (the kernel may already have dropped the data or the
// descriptor), so Retry there asks the operation to start again from the beginning.
#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/files.h"

namespace palvio::platform {

enum class CallEnd : std::uint8_t { kDone, kFailed, kStartAgain };

struct CallResult {
  long value = -1;  // the call's own result when it succeeded
  CallEnd end = CallEnd::kFailed;
  int error = 0;  // errno when it did not
  bool ok() const { return end == CallEnd::kDone; }
};

// errno values the caller deals with itself: they fail the call without going to the handler.
inline constexpr int kMissing[] = {ENOENT};

struct FileCalls {
  FileSystem& fs;
  FaultInjector* injector;
  const DiskErrorHandler& handler;
  int& lastError;
  std::string directory;
  bool durable = true;  // false: syncs are left out (DataDir::setDurable)
  bool saving = true;   // the look-ups belong to a change rather than a read

  std::string pathOf(std::string_view name) const;

  // `call` returns a negative value and sets errno on failure. EINTR repeats it at once.
  CallResult run(FileCall kind, std::string_view name, const std::function<long()>& call,
                 std::span<const int> callerHandles = {});
  // For clean-up after a failure: the injector still sees the call, the handler does not,
  // and lastError keeps the failure that caused the clean-up.
  CallResult runQuietly(FileCall kind, std::string_view name, const std::function<long()>& call);
};

// A DOS name resolved: the entry's name, whether it was found (as spelt or ignoring case), and
// whether a look-up failed, which fails the operation as any other call would. Whether the
// entry is a symbolic link is known when it was looked up as spelt (or is missing).
struct ResolvedName {
  std::string name;
  bool present = false;
  bool failed = false;
  bool linkKnown = false;
  bool symbolicLink = false;
};

// `name` is what the injector is told; `file` the entry actually opened.
CallResult openFile(FileCalls& calls, FileCall kind, std::string_view name, std::string_view file,
                    int flags, std::span<const int> callerHandles = {});
// Short writes continue where they stopped.
CallEnd writeAll(FileCalls& calls, int fd, std::string_view name, std::string_view bytes);
// Writes the pieces of `source`, gathered into writes of a modest buffer; a piece at least
// that large goes in writes of its own, uncopied.
CallEnd writeFromSource(FileCalls& calls, int fd, std::string_view name, const ByteSource& source);
// kDone with the bytes up to end of file, or the first `limit` of them, in `out`. They are
// read straight into `out`, whose capacity the caller reserves for the whole file and one
// byte more (for the read that finds the end).
CallEnd readAll(FileCalls& calls, int fd, std::string_view name, std::string& out,
                std::size_t limit);
// The same bytes handed to `sink` piece by piece, read into one buffer of a modest size;
// `count` is how many were handed over.
CallEnd readPieces(FileCalls& calls, int fd, std::string_view name, const ByteSink& sink,
                   std::size_t limit, std::size_t& count);
CallEnd syncFile(FileCalls& calls, int fd, std::string_view name);
CallEnd closeFile(FileCalls& calls, FileHandle& fd, std::string_view name);
// Makes the directory's entries (a rename, a new or deleted name) durable.
CallEnd syncDirectory(FileCalls& calls, std::string_view name);
void removeQuietly(FileCalls& calls, std::string_view name, std::string_view file);

}  // namespace palvio::platform
