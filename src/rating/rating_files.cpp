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
  auto database = files.readFile(kDatabaseFile);
  if (!database) {
    if (!database.missing()) return RatingFiles::kDatabaseUnreadable;
    state.databaseHeader.reset();
    state.database.reset();
    return RatingFiles::kRead;
  }
  text::TextReader reader(*database);
  state.databaseHeader = text::readTextLine(reader, text::kTextLineMax);
  state.database = state.methods.openLookup(std::move(*database), true);
  return RatingFiles::kRead;
}

namespace {

// The backup as it was before the update touched it, so that a failed run can put it back.
struct PreviousBackup {
  bool existed = false;
  std::optional<std::string> bytes;  // none when it existed but could not be read
};

// Only after a failure that is being reported already: when the backup cannot be put back
// either, Palvio.DBA is still the database, untouched.
void restoreBackup(platform::DataDir& files, const PreviousBackup& backup) {
  if (backup.bytes)
    std::ignore = files.replaceFile(kBackupFile, *backup.bytes);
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
    platform::ReadResult backup = files.readFile(kBackupFile);
    previousBackup.existed = !backup.missing();
    previousBackup.bytes = std::move(backup).bytes();
    if (!files.copyFile(kDatabaseFile, kBackupFile)) {
      restoreBackup(files, previousBackup);
      return DatabaseStored::kBackupNotSaved;
    }
  }
  if (!files.replaceFile(kDatabaseFile, bytes)) {
    if (hadDatabase) restoreBackup(files, previousBackup);
    return DatabaseStored::kDatabaseNotSaved;
  }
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
