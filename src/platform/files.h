// The one file layer of the program: every data file, report and work file goes through it.
//
// Files live in one directory (the tournament directory, normally the current one) and are
// named by their DOS names; a name is matched case-insensitively against what is there, so
// PALVIO1.DAT copied from DOS is found as Palvio1.Dat, and a new file gets the program's own
// spelling. Rewritten files never appear half-written: a replacement goes to a temporary file
// in the same directory, is fsynced, renamed over the old one and the directory fsynced. The
// replaced file keeps its permission bits (and its owner, where the run may set it); a file
// that is a symbolic link is replaced where the link points, in that file's own directory,
// and the link stays.
//
// The rename (the unlink, for a deletion) is a change's commit point: before it a failure
// leaves the old file, after it the change stands. A directory sync that fails after it is
// tried again (by the prompt's Retry, or at once without a handler); when it keeps failing the
// operation still reports success and changesDurable() says the disk may not keep it.
//
// Device-level failures are put to the disk-error handler when one is installed (the
// interactive run's prompt): Retry repeats the failed call, Abort ends the program at once,
// Fail makes the operation fail. Without a handler (batch runs) a failure is simply reported
// by the return value; lastError() says which errno it was. A read says why it has no bytes:
// the file is missing, is there but unreadable, or the device failed; a missing file is not a
// device error and asks no one.
//
// The calls go to a FileSystem (the real disk unless one is given); look-ups of names go
// through the same fault injection and disk-error prompt as every other call. Tests inject
// faults through setFaultInjector().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/file_names.h"
#include "platform/file_system.h"

namespace palvio::platform {

// The error classes of the disk-error prompt (the low byte of the DOS critical-error code).
enum class DiskErrorKind : std::uint8_t {
  kWriteProtected = 0,
  kDriveNotReady = 2,
  kGeneralFailure = 12,
};

enum class DiskAnswer : std::uint8_t { kRetry = 1, kAbort = 2, kFail = 3 };

using DiskErrorHandler = std::function<DiskAnswer(DiskErrorKind)>;

// Which errno values belong to which prompt text.
DiskErrorKind classifyErrno(int error, bool modifying);

// The file-system calls the layer makes, as fault injection sees them.
enum class FileCall : std::uint8_t {
  kOpenRead,
  kRead,
  kCreate,
  kWrite,
  kFsync,
  kClose,
  kRename,
  kRemove,
  kLink,
  kFsyncDir,
  kOpenAppend,
  kStat,
  kTruncate,
  kChmod,   // a replacement's temporary file given the old file's mode (and owner)
  kLookup,  // whether an entry is there, and whether it is a symbolic link
  kList,    // the directory's names, to match a DOS name ignoring case
};

// Why a read gave no bytes.
enum class FileError : std::uint8_t {
  kMissing,      // no such file
  kUnreadable,   // there, but no file of the program's: a folder, a FIFO, a device, a link
                 // that points nowhere, too large, or not readable by this user
  kDeviceError,  // the disk failed while it was looked up or read (and the prompt's Fail
                 // gave it up)
};

// The bytes of a file, or why there are none; used like an optional.
class [[nodiscard]] ReadResult {
 public:
  // Implicit, so that a read returns its bytes or its error as they are.
  ReadResult(std::string bytes) : value_(std::move(bytes)) {}
  ReadResult(FileError error) : value_(error) {}

  explicit operator bool() const { return std::holds_alternative<std::string>(value_); }
  std::string& operator*() { return std::get<std::string>(value_); }
  const std::string& operator*() const { return std::get<std::string>(value_); }
  const std::string* operator->() const { return &std::get<std::string>(value_); }
  // Only for a read without bytes.
  FileError error() const { return std::get<FileError>(value_); }
  bool missing() const { return !*this && error() == FileError::kMissing; }
  // The bytes, when the caller treats every failure alike.
  std::optional<std::string> bytes() && {
    if (!*this) return std::nullopt;
    return std::move(**this);
  }
  // As an optional compares: equal to the bytes it holds, and to nullopt when it holds none.
  friend bool operator==(const ReadResult& read, std::string_view bytes) {
    return read && *read == bytes;
  }
  friend bool operator==(const ReadResult& read, std::nullopt_t) { return !read; }

 private:
  std::variant<std::string, FileError> value_;
};

class FaultInjector {
 public:
  virtual ~FaultInjector() = default;
  // Consulted before each call. Returns 0 to let it run, or an errno to make it fail.
  // May throw to model a crash at that point. `path` is the on-disk name of the file the
  // call serves: for the calls on a replacement's temporary file and for the directory
  // sync that follows, the name of the file being replaced.
  virtual int beforeCall(FileCall call, std::string_view path) = 0;
};

// The bytes of a replacement handed over in pieces, so that a large file made of parts of
// another (the new player database from the lines of the old one) is never built whole in
// memory: the source calls the sink with each piece in turn. It may be asked more than once
// (a replacement started again after Retry) and must hand the same bytes every time.
using ByteSink = std::function<void(std::string_view)>;
using ByteSource = std::function<void(const ByteSink&)>;

// The largest text file read whole. The biggest real ones (a player database of 100,000 names,
// the reports of 300 players over hundreds of rounds) stay below 30 MB; past this size a file
// is none of the program's, and reading it could only exhaust memory.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{64} * 1024 * 1024;

struct FileCalls;
struct ResolvedName;

class DataDir {
 public:
  explicit DataDir(std::string directory = ".", FileSystem& fileSystem = systemFileSystem());

  const std::string& directory() const { return directory_; }
  FileSystem& fileSystem() const { return *fileSystem_; }

  void setDiskErrorHandler(DiskErrorHandler handler) { handler_ = std::move(handler); }
  void clearDiskErrorHandler() { handler_ = nullptr; }
  void setFaultInjector(FaultInjector* injector) { injector_ = injector; }
  // For a folder of files that are rebuilt from the data files at will (the published site):
  // replacements stay atomic (a temporary file renamed over the old one) but are not synced
  // to the disk, so that hundreds of them cost no more than a few synced ones. Where the
  // system can swap two files, a replaced file's old contents are kept under its spare name
  // (spareName), and its next replacement is written over them and swapped in: rewriting the
  // same pages again and again then makes no new files. removeFile removes the spare too;
  // removeStaleTemporaries removes every spare.
  void setDurable(bool durable) { durable_ = durable; }
  // For a folder whose entries are all the program's own (the published site): a symbolic
  // link in a file's place is never followed. A replacement puts the new file in place of the
  // link itself, with the mode of a new file, and a read answers kUnreadable (ELOOP), so that
  // nothing is read or written outside the folder through a link someone put there. The
  // folder itself may be reached through a link.
  void setFollowLinks(bool follow) { followLinks_ = follow; }
  // For a folder whose names are all the program's own, spelt as it spells them (the published
  // site): a name not there as spelt is missing, and the folder is never listed to find it
  // under another spelling.
  void setExactNames(bool exact) { exactNames_ = exact; }

  // The file's name on disk: an existing entry matched ignoring case, else dosName itself.
  std::string resolve(std::string_view dosName) const;

  // While one lives, names not found as spelt are resolved from one listing of the directory,
  // taken when first needed and kept up to date by this layer's own creations, renames and
  // deletions, instead of a listing for every access. An operation that touches many files
  // (the round files of a tournament copied from DOS as TURNO.001 ...) holds one.
  class [[nodiscard]] NameListing {
   public:
    explicit NameListing(const DataDir& files) : files_(files) { ++files_.listingHolds_; }
    ~NameListing() {
      if (--files_.listingHolds_ == 0) files_.listing_.reset();
    }
    NameListing(const NameListing&) = delete;
    NameListing& operator=(const NameListing&) = delete;

   private:
    const DataDir& files_;
  };

  // The files beside `dosName`: a DataDir like this one (file system, disk-error handler,
  // fault injector) over the folder of the file it names, which for a symbolic link is the
  // folder of the file the link points to, and otherwise this one's. A file that describes
  // another (the history of a shared player database) lives there. This folder when the
  // link cannot be followed.
  DataDir besideTarget(std::string_view dosName) const;

  // True for a symbolic link that points nowhere too: such a file is there but unreadable.
  // False too when the look-up failed and the prompt's Fail gave it up.
  bool exists(std::string_view dosName) const;

  // The whole file. kMissing when there is none; kUnreadable when it is not a regular file (a
  // folder, a FIFO, a device: opened without waiting and refused before any read), is a link
  // that points nowhere, may not be read, or holds more than kMaxTextFileBytes (lastError() is
  // then EISDIR, EINVAL, ENOENT, EACCES or EFBIG); kDeviceError when the disk failed.
  ReadResult readFile(std::string_view dosName);
  // The same with another bound: a file that must be held whole however large it is (the
  // player database), or one that is wanted only while it is small.
  ReadResult readFile(std::string_view dosName, std::size_t limit);
  // The same, the bytes handed to `pieces` as they are read instead of being held (a large
  // file parsed as it comes): the result holds none. After a failure the pieces handed over
  // so far are to be dropped.
  ReadResult readFile(std::string_view dosName, std::size_t limit, const ByteSink& pieces);
  // At most the first `layoutBytes` bytes of a binary file, as far as its layout can use it;
  // the rest is never read. Fails as readFile does, except that a longer file is no error.
  ReadResult readFileHead(std::string_view dosName, std::size_t layoutBytes);
  // Replaces the file whole, atomically. False when it failed before the rename; the old file
  // is then intact. A link that points nowhere is not replaced (ENOENT, a disk error), unless
  // links are not followed here.
  [[nodiscard]] bool replaceFile(std::string_view dosName, std::string_view bytes);
  // The same, with the bytes handed over in pieces.
  [[nodiscard]] bool replaceFile(std::string_view dosName, const ByteSource& bytes);
  // The same unless the file already holds exactly `bytes`: a file of another size, told by
  // the look-up the replacement makes anyway, is never read. True when it holds them after.
  [[nodiscard]] bool replaceIfDifferent(std::string_view dosName, std::string_view bytes);
  // A replacement begun: its new file written beside the file it replaces and on its way to
  // the disk, not yet in place. finish() makes it durable and puts it there, as replaceFile
  // and copyFile do at once. A save of several files (FileGroup) begins them all before it
  // finishes the first, so that their writing to the disk overlaps while each one's rename
  // still follows the one before. One given up is discard()ed: its new file is deleted; one
  // that a crash cut short is left to removeStaleTemporaries.
  class [[nodiscard]] Replacement {
   public:
    Replacement(Replacement&&) noexcept;
    Replacement& operator=(Replacement&&) noexcept;
    ~Replacement();
    // Its new file could not be made; the failure has been put to the disk-error prompt.
    bool failed() const;

   private:
    friend class DataDir;
    struct State;
    explicit Replacement(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
  };
  // `bytes` must outlive the replacement's end.
  Replacement beginReplacement(std::string_view dosName, ByteSource bytes);
  Replacement beginReplacement(std::string_view dosName, std::string_view bytes);
  Replacement beginCopy(std::string_view from, std::string_view to);
  // True when the file stands replaced; false when it is as it was.
  [[nodiscard]] bool finish(Replacement& replacement);
  void discard(Replacement& replacement);
  // Appends bytes (whole lines) and fsyncs; creates the file when missing. When it fails,
  // the file is cut back to its old length, so no partial line stays behind.
  [[nodiscard]] bool appendFile(std::string_view dosName, std::string_view bytes);
  // False when the file is missing or could not be deleted. The deletion is made durable. A
  // symbolic link is deleted itself, not what it points to.
  [[nodiscard]] bool removeFile(std::string_view dosName);
  // Makes `to` a byte-for-byte copy of `from`, with the mode of `from`, through the same
  // atomic replacement (a hard link where the file system has them and neither is a symbolic
  // link). False when `from` is missing or on failure; `to` is then as it was.
  [[nodiscard]] bool copyFile(std::string_view from, std::string_view to);
  // Removes temporary files a crash may have left behind.
  void removeStaleTemporaries();

  // errno of the last failed operation, 0 after a success (the failed directory sync's after
  // a change that is not durable).
  int lastError() const { return lastError_; }

  // False while a change this DataDir made could not be made durable: the sync of its
  // directory kept failing. A later sync of that directory that succeeds covers it too.
  bool changesDurable() const { return unsyncedDirectories_.empty(); }

 private:
  // `saving`: the calls belong to a change, whose failures the prompt tells as such.
  FileCalls callsHere(bool saving) const;
  ResolvedName resolveEntry(FileCalls& calls, std::string_view dosName) const;
  // kRefuseLonger: a file over `limit` is unreadable; kHead: only its first `limit` bytes are
  // read.
  enum class Bound : std::uint8_t { kRefuseLonger, kHead };
  // The bytes go to `pieces` when it is given, else into the result.
  ReadResult readBounded(std::string_view dosName, std::size_t limit, Bound bound,
                         const ByteSink* pieces = nullptr);

  std::string directory_;
  FileSystem* fileSystem_;
  DiskErrorHandler handler_;
  FaultInjector* injector_ = nullptr;
  mutable int lastError_ = 0;  // the look-ups of names set it too
  bool durable_ = true;
  bool followLinks_ = true;
  bool exactNames_ = false;
  std::set<std::string> unsyncedDirectories_;

  // `unless`: bytes the file may already hold, which then leave it alone.
  Replacement beginWithModeOf(std::string_view dosName, ByteSource bytes,
                              std::string_view modeSource,
                              std::optional<std::string_view> unless = std::nullopt);
  // Finds the names of a replacement of `dosName` with the mode of `modeSource`, and writes
  // its new file once they are found; each false when it failed.
  bool resolveReplacement(Replacement::State& state, std::string_view dosName,
                          std::string_view modeSource);
  bool writeNewFile(Replacement::State& state);
  // The calls on a begun replacement's new file, in the folder it was made in.
  FileCalls callsOf(const Replacement::State& state) const;

  mutable int listingHolds_ = 0;
  mutable std::optional<DosNameListing> listing_;

  // Keeps the listing true after `name` was created or removed (or drops it when a failure
  // leaves that unknown).
  void noteEntry(const std::string& name, bool ok, bool present);
};

}  // namespace palvio::platform
