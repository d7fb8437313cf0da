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
    state.databaseHeader.reset();
    state.database.reset();
    return RatingFiles::kRead;
  }
  text::TextReader reader(*database);
  state.databaseHeader = text::readTextLine(reader, text::kTextLineMax);
  state.database = state.methods.openLookup(std::move(*database), true);
  // The intake looks up only the tournament's players: a database of any size is searched
  // through an index of their lines alone.
  parseReport(state);
  state.database->expectKeys(playerKeys(*state.reportBlocks));
  return RatingFiles::kRead;
}

platform::ReadResult readDatabaseFile(platform::DataDir& files) {
  return files.readFile(kDatabaseFile, kMaxDatabaseBytes);
}

namespace {

// The backup as it was before the update touched it, so that a failed run can put it back: its
// bytes while it is small, else a second name for them (kBackupAsideFile), so that a large
// database is not held a second time in memory.
struct PreviousBackup {
  bool existed = false;
  std::optional<std::string> bytes;  // none when it existed but could not be read
  bool setAside = false;
};

PreviousBackup keepPreviousBackup(platform::DataDir& files) {
  platform::ReadResult backup = files.readFile(kBackupFile, kBackupHeldBytes);
  PreviousBackup previous;
  previous.existed = !backup.missing();
  previous.bytes = std::move(backup).bytes();
  if (previous.existed && !previous.bytes)
    previous.setAside = files.copyFile(kBackupFile, kBackupAsideFile);
  return previous;
}

// Only after a failure that is being reported already: when the backup cannot be put back
// either, Palvio.DBA is still the database, untouched, and a backup set aside stays.
void restoreBackup(platform::DataDir& files, const PreviousBackup& backup) {
  if (backup.bytes)
    std::ignore = files.replaceFile(kBackupFile, *backup.bytes);
  else if (backup.setAside && files.copyFile(kBackupAsideFile, kBackupFile))
    std::ignore = files.removeFile(kBackupAsideFile);
  else if (!backup.existed)
    std::ignore = files.removeFile(kBackupFile);
}

// Palvio.DBK becomes the previous database, then the new one replaces Palvio.DBA: that
// replacement is the commit point. A failure before it puts the backup back as it was; after
// it nothing is undone, the backup being the one copy of the previous database. Without a
// database there is nothing to keep, and an old backup is the only copy left of what it once
// was.
DatabaseStored storeDatabase(platform::DataDir& files, const platform::ByteSource& bytes,
                             bool hadDatabase) {
  PreviousBackup previousBackup;
  if (hadDatabase) {
    previousBackup = keepPreviousBackup(files);
    if (!files.copyFile(kDatabaseFile, kBackupFile)) {
      restoreBackup(files, previousBackup);
      return DatabaseStored::kBackupNotSaved;
    }
  }
  if (!files.replaceFile(kDatabaseFile, bytes)) {
    if (hadDatabase) restoreBackup(files, previousBackup);
    return DatabaseStored::kDatabaseNotSaved;
  }
  if (previousBackup.setAside) std::ignore = files.removeFile(kBackupAsideFile);
  return DatabaseStored::kStored;
}

// The work files of earlier versions, which nothing reads: one that stays does no harm.
void removeWorkFiles(platform::DataDir& files) {
  for (std::string_view name : {kWorkFile, kMergeFile})
    if (files.exists(name)) std::ignore = files.removeFile(name);
}

}  // namespace

DatabaseStored storeNewDatabase(platform::DataDir& files, const MergeFile& merge,
                                const DatabaseImage& image, bool hadDatabase) {
  const auto bytes = [&](const platform::ByteSink& sink) { image.write(merge.lines, sink); };
  if (const DatabaseStored stored = storeDatabase(files, bytes, hadDatabase);
      stored != DatabaseStored::kStored)
    return stored;
  removeWorkFiles(files);
  // The new database stands, but a power cut could still take it back: the director must know.
  return files.changesDurable() ? DatabaseStored::kStored : DatabaseStored::kNotDurable;
}

}  // namespace palvio::rating
