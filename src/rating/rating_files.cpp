#include "rating/rating_files.h"

#include <optional>
#include <string>

#include "text/text_line.h"

namespace palvio::rating {

RatingFiles openRatingFiles(RatingState& state, platform::DataDir& files) {
  auto report = files.readFile(kReportFile);
  if (!report)
    return files.exists(kReportFile) ? RatingFiles::kReportUnreadable : RatingFiles::kReportMissing;
  state.report = std::move(*report);
  state.reportBlocks.reset();
  auto database = files.readFile(kDatabaseFile);
  if (!database) {
    if (files.exists(kDatabaseFile)) return RatingFiles::kDatabaseUnreadable;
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

void restoreBackup(platform::DataDir& files, const PreviousBackup& backup) {
  if (backup.bytes)
    files.replaceFile(kBackupFile, *backup.bytes);
  else if (!backup.existed)
    files.removeFile(kBackupFile);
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
    previousBackup.existed = files.exists(kBackupFile);
    if (previousBackup.existed) previousBackup.bytes = files.readFile(kBackupFile);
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

void removeWorkFiles(platform::DataDir& files) {
  for (std::string_view name : {kWorkFile, kMergeFile})
    if (files.exists(name)) files.removeFile(name);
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
