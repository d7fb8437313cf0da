#include "rating/rating_files.h"

#include <optional>
#include <string>
#include <tuple>

#include "text/text_line.h"

namespace palvio::rating {

RatingFiles openRatingFiles(RatingState& state, platform::DataDir& files) {
  auto report = files.readFile(kReportFile);
  // A report that is there but cannot be read is a disk fault, not a tournament without a
  // report: the run must not end as if there were nothing to compute.
  if (!report)
    return report.missing() ? RatingFiles::kReportMissing : RatingFiles::kReportUnreadable;
  state.report = std::move(*report);
  state.reportBlocks.reset();
  auto database = readDatabaseFile(files);
  if (!database) {
    if (!database.missing()) return RatingFiles::kDatabaseUnreadable;
    state.history = RatingHistory{};
    state.database.reset();
    return RatingFiles::kRead;
  }
  platform::DataDir beside = files.besideTarget(kDatabaseFile);
  const platform::ReadResult history = beside.readFile(kHistoryFile);
  if (!history && !history.missing()) return RatingFiles::kHistoryUnreadable;
  // The backup's history is asked only when Palvio.DBK has been put back: one that cannot be
  // read leaves Palvio.DBH to answer, which refuses rather than rates twice.
  const platform::ReadResult backupHistory = files.readFile(kBackupHistoryFile);
  const auto bytesOf = [](const platform::ReadResult& read) {
    return read ? std::optional<std::string_view>(*read) : std::nullopt;
  };
  state.history = historyOfDatabase(*database, bytesOf(history), bytesOf(backupHistory));
  state.database = state.methods.openLookup(std::move(*database), true);
  // The intake looks up only the tournament's players: a database of any size is searched
  // through an index of their lines alone.
  state.reportBlocks = parseRatingReport(state.report);
  state.database->expectKeys(playerKeys(*state.reportBlocks));
  return RatingFiles::kRead;
}

platform::ReadResult readDatabaseFile(platform::DataDir& files) {
  return files.readFile(kDatabaseFile, kMaxDatabaseBytes);
}

namespace {

// A file as it was before the update touched it, so that a failed run can put it back: its
// bytes, or for the backup of a large database a second name for them (kBackupAsideFile), so
// that a large database is not held a second time in memory.
struct PreviousFile {
  bool existed = false;
  std::optional<std::string> bytes;  // none when it existed but could not be read
  bool setAside = false;
};

PreviousFile previousFile(platform::DataDir& files, std::string_view name) {
  platform::ReadResult read = files.readFile(name);
  return {!read.missing(), std::move(read).bytes()};
}

PreviousFile previousBackup(platform::DataDir& files) {
  platform::ReadResult backup = files.readFile(kBackupFile, kBackupHeldBytes);
  PreviousFile previous{!backup.missing(), std::move(backup).bytes()};
  if (previous.existed && !previous.bytes)
    previous.setAside = files.copyFile(kBackupFile, kBackupAsideFile);
  return previous;
}

// Only after a failure that is being reported already: when a file cannot be put back,
// Palvio.DBA is still the database, untouched, its history is told by its fingerprint, and a
// backup set aside stays.
void putBack(platform::DataDir& files, std::string_view name, const PreviousFile& previous) {
  if (previous.bytes)
    std::ignore = files.replaceFile(name, *previous.bytes);
  else if (previous.setAside && files.copyFile(kBackupAsideFile, name))
    std::ignore = files.removeFile(kBackupAsideFile);
  else if (!previous.existed)
    std::ignore = files.removeFile(name);
}

// Palvio.DBK becomes the previous database and Palvio.DHK its history, Palvio.DBH the new
// history, then the new database replaces Palvio.DBA: that replacement is the commit point. A
// failure before it puts every file back as it was; after it nothing is undone, the backup
// being the one copy of the previous database. Without a database there is nothing to keep,
// and an old backup is the only copy left of what it once was.
DatabaseStored storeDatabase(platform::DataDir& files, platform::DataDir& beside,
                             const platform::ByteSource& bytes, bool hadDatabase,
                             const RatingHistory& before, const RatingHistory& after) {
  const PreviousFile backup = hadDatabase ? previousBackup(files) : PreviousFile{};
  const PreviousFile backupHistory =
      hadDatabase ? previousFile(files, kBackupHistoryFile) : PreviousFile{};
  const PreviousFile history = previousFile(beside, kHistoryFile);
  const auto undo = [&] {
    if (hadDatabase) {
      putBack(files, kBackupFile, backup);
      putBack(files, kBackupHistoryFile, backupHistory);
    }
    putBack(beside, kHistoryFile, history);
  };
  if (hadDatabase && (!files.copyFile(kDatabaseFile, kBackupFile) ||
                      !files.replaceFile(kBackupHistoryFile, encodeRatingHistory(before)))) {
    undo();
    return DatabaseStored::kBackupNotSaved;
  }
  if (!beside.replaceFile(kHistoryFile, encodeRatingHistory(after))) {
    undo();
    return DatabaseStored::kHistoryNotSaved;
  }
  if (!files.replaceFile(kDatabaseFile, bytes)) {
    undo();
    return DatabaseStored::kDatabaseNotSaved;
  }
  if (backup.setAside) std::ignore = files.removeFile(kBackupAsideFile);
  return DatabaseStored::kStored;
}

// The work files of earlier versions, which nothing reads: one that stays does no harm.
void removeWorkFiles(platform::DataDir& files) {
  for (std::string_view name : {kWorkFile, kMergeFile})
    if (files.exists(name)) std::ignore = files.removeFile(name);
}

}  // namespace

DatabaseStored storeNewDatabase(platform::DataDir& files, const MergeFile& merge,
                                const DatabaseImage& image, bool hadDatabase,
                                const RatingState& state) {
  const auto bytes = [&](const platform::ByteSink& sink) { image.write(merge.lines, sink); };
  RatingHistory after = state.history;
  FingerprintHasher hasher;
  bytes([&](std::string_view piece) { hasher.add(piece); });
  after.database = hasher.fingerprint();
  after.tournaments.push_back({state.ratingDate, state.ratingTitle});
  platform::DataDir beside = files.besideTarget(kDatabaseFile);
  if (const DatabaseStored stored =
          storeDatabase(files, beside, bytes, hadDatabase, state.history, after);
      stored != DatabaseStored::kStored)
    return stored;
  removeWorkFiles(files);
  // The new database stands, but a power cut could still take it back: the director must know.
  return files.changesDurable() && beside.changesDurable() ? DatabaseStored::kStored
                                                           : DatabaseStored::kNotDurable;
}

}  // namespace palvio::rating
