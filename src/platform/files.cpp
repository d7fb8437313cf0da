#include "platform/files.h"

#include <algorithm>
#include <atomic>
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

// One count for the whole process: the new files of a save stand side by side until they are
// put in place, and DataDirs over one folder (a history beside its database) must not pick
// the same names.
std::string nextTemporaryName(FileSystem& fs) {
  static std::atomic<unsigned> counter = 0;
  return temporaryName(fs.processId(), ++counter);
}

// Whether the entry is a symbolic link, looked up only when resolving its name did not tell; a
// missing entry is none. False when the look-up failed.
bool checkSymbolicLink(FileCalls& calls, const ResolvedName& entry, bool& symbolicLink) {
  symbolicLink = entry.symbolicLink;
  if (entry.linkKnown) return true;
  const std::string path = calls.pathOf(entry.name);
  const CallResult looked = calls.run(
      FileCall::kLookup, entry.name, [&] { return calls.fs.entryStatus(path, symbolicLink); },
      kMissing);
  if (!looked.ok()) symbolicLink = false;
  return looked.ok() || looked.error == ENOENT;
}

// Where the new bytes of a file go: its own entry, or for a symbolic link the file the link
// points to, in that file's directory (so the link stays and everything sharing the file sees
// the new bytes); and the mode and owner they must keep, none for a file that is new.
struct Destination {
  std::string directory;
  std::string entry;
  std::optional<FileStatus> old;
};

// `name` is the file replaced, `modeSource` the file whose mode the new one takes. A link that
// is not followed is replaced itself, as a new file: what it points to lends nothing.
CallEnd findDestination(FileCalls& calls, std::string_view name, bool symbolicLink,
                        bool followLinks, std::string_view modeSource, Destination& destination) {
  const std::string path = calls.pathOf(name);
  destination.directory = calls.directory;
  destination.entry = name;
  if (symbolicLink && !followLinks) return CallEnd::kDone;
  if (symbolicLink) {
    std::string target;
    // A link that points nowhere fails here (ENOENT): there is no file to update.
    const CallResult followed =
        calls.run(FileCall::kStat, name, [&] { return calls.fs.realPath(path, target); });
    if (!followed.ok()) return followed.end;
    const std::size_t slash = target.rfind('/');
    destination.directory = slash == 0 ? std::string("/") : target.substr(0, slash);
    destination.entry = target.substr(slash + 1);
  }
  const std::string sourcePath = calls.pathOf(modeSource);
  FileStatus old;
  const CallResult stated = calls.run(
      FileCall::kStat, name, [&] { return calls.fs.status(sourcePath, old); }, kMissing);
  if (stated.ok())
    destination.old = old;
  else if (stated.error != ENOENT)
    return stated.end;
  return CallEnd::kDone;
}

CallEnd keepMode(FileCalls& calls, int fd, std::string_view name, const FileStatus& old) {
  return calls.run(FileCall::kChmod, name, [&] { return calls.fs.keepModeAndOwner(fd, old); }).end;
}

// Writes the bytes of `source` to a fresh temporary file in the destination's directory
// (`calls`), left open in `fd` for the replacement's end to make durable; on kDone `temporary`
// names it, otherwise nothing is left behind.
CallEnd createTemporary(FileCalls& calls, std::string_view target, const Destination& destination,
                        const ByteSource& source, std::string& temporary,
                        std::optional<FileHandle>& fd) {
  CallResult created;
  for (int tries = 0; tries < kNameTries; ++tries) {
    temporary = nextTemporaryName(calls.fs);
    created = openFile(calls, FileCall::kCreate, target, temporary, O_WRONLY | O_CREAT | O_EXCL,
                       kNameTaken);
    if (created.error != EEXIST) break;
  }
  if (!created.ok()) return created.end;
  fd.emplace(calls.fs, static_cast<int>(created.value));
  CallEnd end =
      destination.old ? keepMode(calls, fd->get(), target, *destination.old) : CallEnd::kDone;
  if (end == CallEnd::kDone) end = writeFromSource(calls, fd->get(), target, source);
  if (end != CallEnd::kDone) {
    fd.reset();
    removeQuietly(calls, target, temporary);
  }
  return end;
}

// Whether the destination, a regular file of the bytes' size, holds them already. Any failure
// to read it says no: the replacement then tells.
bool holdsAlready(FileCalls& calls, std::string_view target, const Destination& destination,
                  std::string_view bytes) {
  const CallResult opened = openFile(calls, FileCall::kOpenRead, target, destination.entry,
                                     O_RDONLY | calls.fs.openNoWaitFlag(), kMissing);
  if (!opened.ok()) return false;
  FileHandle fd(calls.fs, static_cast<int>(opened.value));
  std::string held;
  held.reserve(bytes.size() + 1);
  return readAll(calls, fd.get(), target, held, bytes.size() + 1) == CallEnd::kDone &&
         held == bytes;
}

// A hard link shares the source's bytes: they must be on disk before a name points at them.
CallEnd syncLinked(FileCalls& calls, std::string_view target, std::string_view temporary) {
  const CallResult opened = openFile(calls, FileCall::kOpenRead, target, temporary, O_RDONLY);
  CallEnd end = opened.end;
  if (opened.ok()) {
    FileHandle fd(calls.fs, static_cast<int>(opened.value));
    end = syncFile(calls, fd.get(), target);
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

// How a temporary file takes the place of the file it replaces.
enum class Commit : std::uint8_t {
  kRename,  // renamed over it
  // Swapped with it, the old contents then deleted under the temporary name; a rename where
  // the system or the file system cannot swap. For files that are not synced: renaming over a
  // file makes ext4 write the new file's data out at once (auto_da_alloc), which for a page
  // of the site costs more than building it, while a swap leaves the data to the usual
  // writeback. Readers see the old file or the new one, never a part, as with the rename.
  kSwap,
  // The same, the temporary being the file's spare: the old contents stay under its name, for
  // the next replacement to write over.
  kSwapKeepingOld,
};

// What the swap answers where it cannot be made; the rename then gives the real answer.
constexpr int kNoSwapHere[] = {ENOSYS, EINVAL, EOPNOTSUPP, EXDEV, ENOENT};

// Puts the temporary file in place of `entry` (the file `target` names) and makes the new
// entry durable as far as the disk allows. kDone once the rename or swap went through.
CallEnd commitTemporary(FileCalls& calls, std::string_view target, std::string_view temporary,
                        std::string_view entry, std::set<std::string>& unsynced,
                        Commit commit = Commit::kRename) {
  const std::string from = calls.pathOf(temporary);
  const std::string to = calls.pathOf(entry);
  if (commit != Commit::kRename) {
    const CallResult swapped = calls.run(
        FileCall::kRename, target, [&] { return calls.fs.exchange(from, to); }, kNoSwapHere);
    if (swapped.ok()) {
      if (commit == Commit::kSwap) removeQuietly(calls, target, temporary);
      makeDurable(calls, target, unsynced);
      return CallEnd::kDone;
    }
    if (!contains(kNoSwapHere, swapped.error)) {
      removeQuietly(calls, target, temporary);
      return swapped.end;
    }
  }
  const CallResult renamed =
      calls.run(FileCall::kRename, target, [&] { return calls.fs.rename(from, to); });
  if (!renamed.ok()) {
    removeQuietly(calls, target, temporary);
    return renamed.end;
  }
  makeDurable(calls, target, unsynced);
  return CallEnd::kDone;
}

// What opening a spare answers where none can serve: the system keeps none, or something else
// took its name (a link, a folder, a FIFO, a second name of another file).
constexpr int kNoSpareHere[] = {ENOSYS, ELOOP, EINVAL, EISDIR, ENXIO};

// Writes the bytes of `source` over the spare of the destination's entry and cuts it to their
// length, left open in `fd` like a temporary file: a replacement's new file without making
// one. A file made anew costs ext4 a new inode and fresh zeroed pages, more than a page of the
// site costs to build; the spare's pages are still in memory. `serves` is false when no spare
// can be used here; otherwise the spare is removed when the writing fails.
CallEnd writeSpare(FileCalls& calls, std::string_view target, const Destination& destination,
                   const ByteSource& source, const std::string& spare, bool& serves,
                   std::optional<FileHandle>& fd) {
  const std::string path = calls.pathOf(spare);
  FileStatus held;
  const CallResult opened = calls.run(
      FileCall::kCreate, target, [&] { return calls.fs.openSpare(path, held); }, kNoSpareHere);
  serves = opened.ok() || !contains(kNoSpareHere, opened.error);
  if (!opened.ok()) {
    if (!serves && opened.error != ENOSYS) removeQuietly(calls, target, spare);
    return opened.end;
  }
  fd.emplace(calls.fs, static_cast<int>(opened.value));
  std::int64_t length = 0;
  const ByteSource counted = [&](const ByteSink& sink) {
    source([&](std::string_view piece) {
      length += static_cast<std::int64_t>(piece.size());
      sink(piece);
    });
  };
  // The spare is mostly the file's old contents, with its mode and owner already.
  const FileStatus& old = *destination.old;
  CallEnd end = held.mode == old.mode && held.owner == old.owner && held.group == old.group
                    ? CallEnd::kDone
                    : keepMode(calls, fd->get(), target, old);
  if (end == CallEnd::kDone) end = writeFromSource(calls, fd->get(), target, counted);
  if (end == CallEnd::kDone && held.size > length)
    end =
        calls.run(FileCall::kTruncate, target, [&] { return calls.fs.truncate(fd->get(), length); })
            .end;
  if (end != CallEnd::kDone) {
    fd.reset();
    removeQuietly(calls, target, spare);
  }
  return end;
}

}  // namespace

DataDir::DataDir(std::string directory, FileSystem& fileSystem)
    : directory_(std::move(directory)), fileSystem_(&fileSystem) {}

FileCalls DataDir::callsHere(bool saving) const {
  return FileCalls{*fileSystem_, injector_, handler_, lastError_, directory_, durable_, saving};
}

std::string DataDir::resolve(std::string_view dosName) const {
  FileCalls calls = callsHere(/*saving=*/false);
  return resolveEntry(calls, dosName).name;
}

ResolvedName DataDir::resolveEntry(FileCalls& calls, std::string_view dosName) const {
  ResolvedName resolved{std::string(dosName), true, false, true, false};
  const CallResult exact = calls.run(
      FileCall::kLookup, resolved.name,
      [&] { return calls.fs.entryStatus(calls.pathOf(resolved.name), resolved.symbolicLink); },
      kMissing);
  if (exact.ok()) return resolved;
  resolved.symbolicLink = false;
  resolved.present = false;
  resolved.failed = exact.error != ENOENT;
  if (resolved.failed || exactNames_) return resolved;
  std::vector<std::string> entries;
  const auto list = [&] {
    return calls
        .run(FileCall::kList, resolved.name,
             [&] { return calls.fs.listDirectory(directory_, entries); })
        .ok();
  };
  std::optional<std::string> match;
  if (listingHolds_ == 0) {
    resolved.failed = !list();
    if (!resolved.failed) match = matchDosName(entries, dosName);
  } else {
    if (!listing_ && list()) listing_.emplace(entries);
    resolved.failed = !listing_;
    if (listing_) match = listing_->match(dosName);
  }
  if (match) {
    resolved.name = std::move(*match);
    resolved.present = true;
    resolved.linkKnown = false;
  }
  return resolved;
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

DataDir DataDir::besideTarget(std::string_view dosName) const {
  DataDir beside(directory_, *fileSystem_);
  beside.handler_ = handler_;
  beside.injector_ = injector_;
  beside.durable_ = durable_;
  FileCalls calls = callsHere(/*saving=*/false);
  const ResolvedName resolved = resolveEntry(calls, dosName);
  bool symbolicLink = false;
  if (resolved.failed || !resolved.present || !checkSymbolicLink(calls, resolved, symbolicLink) ||
      !symbolicLink)
    return beside;
  std::string target;
  const std::string path = calls.pathOf(resolved.name);
  if (calls.run(FileCall::kStat, resolved.name, [&] { return calls.fs.realPath(path, target); })
          .ok()) {
    const std::size_t slash = target.rfind('/');
    if (slash != std::string::npos)
      beside.directory_ = slash == 0 ? std::string("/") : target.substr(0, slash);
  }
  return beside;
}

bool DataDir::exists(std::string_view dosName) const {
  FileCalls calls = callsHere(/*saving=*/false);
  return resolveEntry(calls, dosName).present;
}

ReadResult DataDir::readFile(std::string_view dosName) {
  return readFile(dosName, kMaxTextFileBytes);
}

ReadResult DataDir::readFile(std::string_view dosName, std::size_t limit) {
  return readBounded(dosName, limit, Bound::kRefuseLonger);
}

ReadResult DataDir::readFile(std::string_view dosName, std::size_t limit, const ByteSink& pieces) {
  return readBounded(dosName, limit, Bound::kRefuseLonger, &pieces);
}

ReadResult DataDir::readFileHead(std::string_view dosName, std::size_t layoutBytes) {
  return readBounded(dosName, layoutBytes, Bound::kHead);
}

namespace {

// Why an open for reading failed. A name that was there a moment ago and now opens as missing
// is a symbolic link that points nowhere (or a file that just went): no file to read either way.
FileError openErrorOf(int error, bool entryPresent) {
  if (error == ENOENT) return entryPresent ? FileError::kUnreadable : FileError::kMissing;
  if (error == EACCES || error == EPERM || error == ELOOP || error == EISDIR)
    return FileError::kUnreadable;
  return FileError::kDeviceError;
}

}  // namespace

ReadResult DataDir::readBounded(std::string_view dosName, std::size_t limit, Bound bound,
                                const ByteSink* pieces) {
  const bool refuseLonger = bound != Bound::kHead;
  FileCalls calls = callsHere(/*saving=*/false);
  const ResolvedName resolved = resolveEntry(calls, dosName);
  if (resolved.failed) return FileError::kDeviceError;
  const std::string& name = resolved.name;
  if (!followLinks_ && resolved.present) {
    bool symbolicLink = false;
    if (!checkSymbolicLink(calls, resolved, symbolicLink)) return FileError::kDeviceError;
    if (symbolicLink) {
      lastError_ = ELOOP;
      return FileError::kUnreadable;
    }
  }
  // Without O_NONBLOCK a FIFO in the file's place would hold the open until a writer came.
  const CallResult opened = openFile(calls, FileCall::kOpenRead, name, name,
                                     O_RDONLY | calls.fs.openNoWaitFlag(), kMissing);
  if (!opened.ok()) return openErrorOf(opened.error, resolved.present);
  FileHandle fd(calls.fs, static_cast<int>(opened.value));
  FileStatus st;
  if (!calls.run(FileCall::kStat, name, [&] { return calls.fs.status(fd.get(), st); }).ok())
    return FileError::kDeviceError;
  // A folder, a FIFO or a device never holds a tournament file, and reading one could wait or
  // never end (/dev/zero). Retrying would change nothing, so the prompt is not asked.
  if (!st.regular) {
    lastError_ = st.directory ? EISDIR : EINVAL;
    return FileError::kUnreadable;
  }
  const auto size = static_cast<std::size_t>(std::max<std::int64_t>(st.size, 0));
  if (refuseLonger && size > limit) {
    lastError_ = EFBIG;
    return FileError::kUnreadable;
  }
  std::string bytes;
  // One byte past the limit tells a file that grew while it was read.
  const std::size_t readLimit = refuseLonger ? limit + 1 : limit;
  std::size_t count = 0;
  if (pieces) {
    if (readPieces(calls, fd.get(), name, *pieces, readLimit, count) != CallEnd::kDone)
      return FileError::kDeviceError;
  } else {
    bytes.reserve(std::min(size, limit) + 1);
    if (readAll(calls, fd.get(), name, bytes, readLimit) != CallEnd::kDone)
      return FileError::kDeviceError;
    count = bytes.size();
  }
  if (count > limit) {
    lastError_ = EFBIG;
    return FileError::kUnreadable;
  }
  // Closing a file that was only read can lose nothing.
  calls.runQuietly(FileCall::kClose, name, [&] { return calls.fs.close(fd.release()); });
  lastError_ = 0;
  return bytes;
}

namespace {

ByteSource wholeBuffer(std::string_view bytes) {
  return [bytes](const ByteSink& sink) { sink(bytes); };
}

}  // namespace

// What a replacement holds from its beginning to its end.
struct DataDir::Replacement::State {
  enum class Kind : std::uint8_t {
    kFailed,
    kInPlace,  // the file is what it is to be: nothing left to write
    kWritten,  // the new file written, open in `fd`
    kLinked,   // the copy's hard link made under `temporary`
  };
  Kind kind = Kind::kFailed;
  std::string target;      // the name replaced, as found
  std::string modeSource;  // the name whose mode the new file takes, as found
  bool symbolicLink = false;
  ByteSource source;
  std::string ownedBytes;  // a copy's bytes, read from its source
  std::optional<std::string_view> unless;
  Destination destination;
  std::string temporary;
  std::optional<FileHandle> fd;
  Commit commit = Commit::kRename;
};

DataDir::Replacement::Replacement(std::unique_ptr<State> state) : state_(std::move(state)) {}
DataDir::Replacement::Replacement(Replacement&&) noexcept = default;
DataDir::Replacement& DataDir::Replacement::operator=(Replacement&&) noexcept = default;
DataDir::Replacement::~Replacement() = default;

bool DataDir::Replacement::failed() const {
  return state_->kind == State::Kind::kFailed;
}

bool DataDir::replaceFile(std::string_view dosName, std::string_view bytes) {
  Replacement replacement = beginReplacement(dosName, bytes);
  return finish(replacement);
}

bool DataDir::replaceFile(std::string_view dosName, const ByteSource& bytes) {
  Replacement replacement = beginReplacement(dosName, bytes);
  return finish(replacement);
}

bool DataDir::replaceIfDifferent(std::string_view dosName, std::string_view bytes) {
  Replacement replacement = beginWithModeOf(dosName, wholeBuffer(bytes), dosName, bytes);
  return finish(replacement);
}

DataDir::Replacement DataDir::beginReplacement(std::string_view dosName, ByteSource bytes) {
  return beginWithModeOf(dosName, std::move(bytes), dosName);
}

DataDir::Replacement DataDir::beginReplacement(std::string_view dosName, std::string_view bytes) {
  return beginWithModeOf(dosName, wholeBuffer(bytes), dosName);
}

DataDir::Replacement DataDir::beginWithModeOf(std::string_view dosName, ByteSource bytes,
                                              std::string_view modeSource,
                                              std::optional<std::string_view> unless) {
  auto state = std::make_unique<Replacement::State>();
  state->source = std::move(bytes);
  state->unless = unless;
  if (!resolveReplacement(*state, dosName, modeSource) || !writeNewFile(*state))
    state->kind = Replacement::State::Kind::kFailed;
  return Replacement(std::move(state));
}

bool DataDir::resolveReplacement(Replacement::State& state, std::string_view dosName,
                                 std::string_view modeSource) {
  FileCalls here = callsHere(/*saving=*/true);
  const ResolvedName resolvedTarget = resolveEntry(here, dosName);
  if (resolvedTarget.failed || !checkSymbolicLink(here, resolvedTarget, state.symbolicLink))
    return false;
  const ResolvedName resolvedSource =
      modeSource == dosName ? resolvedTarget : resolveEntry(here, modeSource);
  if (resolvedSource.failed) return false;
  state.target = resolvedTarget.name;
  state.modeSource = resolvedSource.name;
  return true;
}

bool DataDir::writeNewFile(Replacement::State& state) {
  using Kind = Replacement::State::Kind;
  const std::string& target = state.target;
  FileCalls here = callsHere(/*saving=*/true);
  for (;;) {
    Destination& destination = state.destination;
    destination = {};
    const CallEnd found = findDestination(here, target, state.symbolicLink, followLinks_,
                                          state.modeSource, destination);
    if (found == CallEnd::kStartAgain) continue;
    if (found == CallEnd::kFailed) return false;
    FileCalls calls{*fileSystem_, injector_, handler_, lastError_, destination.directory, durable_};
    if (state.unless && destination.old && destination.old->regular &&
        destination.old->size == static_cast<std::int64_t>(state.unless->size()) &&
        holdsAlready(calls, target, destination, *state.unless)) {
      state.kind = Kind::kInPlace;
      return true;
    }
    // Only a regular file is swapped: a folder in the file's place must refuse the rename.
    const bool swap = !durable_ && destination.old && destination.old->regular;
    bool spareServes = false;
    if (swap) {
      state.temporary = spareName(destination.entry);
      if (writeSpare(calls, target, destination, state.source, state.temporary, spareServes,
                     state.fd) != CallEnd::kDone &&
          spareServes)
        return false;
    }
    if (!spareServes && createTemporary(calls, target, destination, state.source, state.temporary,
                                        state.fd) != CallEnd::kDone)
      return false;
    if (durable_) fileSystem_->startWriteback(state.fd->get());
    state.commit = spareServes ? Commit::kSwapKeepingOld : swap ? Commit::kSwap : Commit::kRename;
    state.kind = Kind::kWritten;
    return true;
  }
}

FileCalls DataDir::callsOf(const Replacement::State& state) const {
  FileCalls calls = callsHere(/*saving=*/true);
  // A copy's hard link is made here; a written file beside the file its target's link leads to.
  if (state.kind == Replacement::State::Kind::kWritten)
    calls.directory = state.destination.directory;
  return calls;
}

bool DataDir::finish(Replacement& replacement) {
  using Kind = Replacement::State::Kind;
  for (;;) {
    Replacement::State& state = *replacement.state_;
    if (state.kind == Kind::kFailed) return false;
    if (state.kind == Kind::kInPlace) {
      lastError_ = 0;
      return true;
    }
    const std::string& target = state.target;
    FileCalls calls = callsOf(state);
    CallEnd end = CallEnd::kDone;
    if (state.kind == Kind::kLinked) {
      end = syncLinked(calls, target, state.temporary);
    } else {
      end = syncFile(calls, state.fd->get(), target);
      if (end == CallEnd::kDone) end = closeFile(calls, *state.fd, target);
      state.fd.reset();
      if (end != CallEnd::kDone) removeQuietly(calls, target, state.temporary);
    }
    if (end == CallEnd::kFailed) {
      state.kind = Kind::kFailed;
      return false;
    }
    // A sync or close that failed and is tried again writes the new file again.
    if (end == CallEnd::kStartAgain) {
      if (state.kind == Kind::kLinked) {
        Replacement again = beginCopy(state.modeSource, target);
        replacement.state_ = std::move(again.state_);
      } else if (!writeNewFile(state)) {
        state.kind = Kind::kFailed;
      }
      continue;
    }
    const std::string& entry = state.kind == Kind::kLinked ? target : state.destination.entry;
    const bool committed = commitTemporary(calls, target, state.temporary, entry,
                                           unsyncedDirectories_, state.commit) == CallEnd::kDone;
    noteEntry(target, committed, true);
    state.kind = committed ? Kind::kInPlace : Kind::kFailed;
    return committed;
  }
}

void DataDir::discard(Replacement& replacement) {
  Replacement::State& state = *replacement.state_;
  if (state.kind != Replacement::State::Kind::kWritten &&
      state.kind != Replacement::State::Kind::kLinked)
    return;
  state.fd.reset();
  FileCalls calls = callsOf(state);
  removeQuietly(calls, state.target, state.temporary);
  state.kind = Replacement::State::Kind::kFailed;
}

bool DataDir::appendFile(std::string_view dosName, std::string_view bytes) {
  FileCalls calls = callsHere(/*saving=*/true);
  const ResolvedName resolved = resolveEntry(calls, dosName);
  if (resolved.failed) return false;
  const std::string& target = resolved.name;
  const std::string path = calls.pathOf(target);
  std::optional<std::int64_t> oldSize;
  for (;;) {
    const CallResult opened =
        openFile(calls, FileCall::kOpenAppend, target, target, O_WRONLY | O_APPEND | O_CREAT);
    if (!opened.ok()) return false;
    FileHandle fd(calls.fs, static_cast<int>(opened.value));
    CallEnd end = CallEnd::kDone;
    if (!oldSize) {
      FileStatus st;
      if (!calls.run(FileCall::kStat, target, [&] { return calls.fs.status(fd.get(), st); }).ok()) {
        return false;
      }
      oldSize = st.size;
    } else {
      // An earlier try may have left part of the bytes; they go again, whole.
      end = calls
                .run(FileCall::kTruncate, target,
                     [&] { return calls.fs.truncate(fd.get(), *oldSize); })
                .end;
    }
    if (end == CallEnd::kDone) end = writeAll(calls, fd.get(), target, bytes);
    if (end == CallEnd::kDone) end = syncFile(calls, fd.get(), target);
    if (end == CallEnd::kDone) end = closeFile(calls, fd, target);
    if (end == CallEnd::kDone) end = syncDirectory(calls, target);
    noteEntry(target, end == CallEnd::kDone, true);
    if (end == CallEnd::kDone) {
      lastError_ = 0;
      return true;
    }
    if (end == CallEnd::kStartAgain) continue;
    // A partial line would spoil the file for every later reader.
    calls.runQuietly(FileCall::kTruncate, target,
                     [&] { return calls.fs.truncate(path, *oldSize); });
    return false;
  }
}

bool DataDir::removeFile(std::string_view dosName) {
  FileCalls calls = callsHere(/*saving=*/true);
  const ResolvedName resolved = resolveEntry(calls, dosName);
  if (resolved.failed) return false;
  const std::string& target = resolved.name;
  const std::string path = calls.pathOf(target);
  const CallResult removed = calls.run(
      FileCall::kRemove, target, [&] { return calls.fs.remove(path); }, kMissing);
  noteEntry(target, removed.ok(), false);
  if (!removed.ok()) return false;
  if (!durable_) {
    const std::string spare = calls.pathOf(spareName(target));
    calls.runQuietly(FileCall::kRemove, target, [&] { return calls.fs.remove(spare); });
  }
  makeDurable(calls, target, unsyncedDirectories_);
  return true;
}

bool DataDir::copyFile(std::string_view from, std::string_view to) {
  Replacement replacement = beginCopy(from, to);
  return finish(replacement);
}

DataDir::Replacement DataDir::beginCopy(std::string_view from, std::string_view to) {
  using Kind = Replacement::State::Kind;
  auto state = std::make_unique<Replacement::State>();
  FileCalls calls = callsHere(/*saving=*/true);
  const ResolvedName resolvedSource = resolveEntry(calls, from);
  if (resolvedSource.failed) return Replacement(std::move(state));
  const ResolvedName resolvedTarget = resolveEntry(calls, to);
  if (resolvedTarget.failed) return Replacement(std::move(state));
  const std::string& source = resolvedSource.name;
  const std::string& target = resolvedTarget.name;
  state->target = target;
  state->modeSource = source;
  const std::string sourcePath = calls.pathOf(source);
  // Already one file: renaming a link over it would do nothing and leave the link behind.
  if (calls.fs.sameFile(sourcePath, calls.pathOf(target))) {
    state->kind = Kind::kInPlace;
    return Replacement(std::move(state));
  }
  // A hard link of a symbolic link would be the link, not a copy of the bytes it points to;
  // and a symbolic link as the copy is updated where it points.
  bool sourceLinked = false;
  bool targetLinked = false;
  if (!checkSymbolicLink(calls, resolvedSource, sourceLinked) ||
      !checkSymbolicLink(calls, resolvedTarget, targetLinked))
    return Replacement(std::move(state));
  for (int tries = 0; !sourceLinked && !targetLinked; ++tries) {
    state->temporary = nextTemporaryName(calls.fs);
    const std::string temporaryPath = calls.pathOf(state->temporary);
    const CallResult linked = calls.run(
        FileCall::kLink, target, [&] { return calls.fs.link(sourcePath, temporaryPath); },
        kLinkAnswers);
    if (linked.ok()) {
      state->kind = Kind::kLinked;
      return Replacement(std::move(state));
    }
    if (linked.error == EEXIST && tries + 1 < kNameTries) continue;
    if (!contains(kNoLinkHere, linked.error)) return Replacement(std::move(state));
    break;
  }
  ReadResult bytes = readFile(source);
  if (!bytes) return Replacement(std::move(state));
  // The bytes are held by the replacement, which writes them again if it must start over.
  state->ownedBytes = std::move(*bytes);
  state->source = wholeBuffer(state->ownedBytes);
  if (!resolveReplacement(*state, target, source) || !writeNewFile(*state))
    state->kind = Kind::kFailed;
  return Replacement(std::move(state));
}

void DataDir::removeStaleTemporaries() {
  FileCalls calls = callsHere(/*saving=*/true);
  std::vector<std::string> names;
  // Left for the next start when the folder cannot be listed now.
  if (!calls.run(FileCall::kList, "", [&] { return calls.fs.listDirectory(directory_, names); })
           .ok())
    return;
  for (const std::string& name : names) {
    if (isTemporaryName(name)) removeQuietly(calls, name, name);
  }
}

}  // namespace palvio::platform
