#include "session/rating_files.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/file_group.h"
#include "text/text_line.h"

namespace palvio::session {

namespace {

// Rating.TXT parsed as it is read, so that its bytes are never held whole; only intakes that
// read the report anew each time need them kept.
platform::ReadResult readReport(rating::RatingState& state, platform::DataDir& files) {
  const bool keepBytes = !state.methods.intakeFromParse;
  state.report.clear();
  rating::ReportParser parser;
  platform::ReadResult read =
      files.readFile(kReportFile, platform::kMaxTextFileBytes, [&](std::string_view piece) {
        parser.add(piece);
        if (keepBytes) state.report += piece;
      });
  if (read) rating::setReportBlocks(state, parser.finish());
  return read;
}

}  // namespace

RatingFiles openRatingFiles(rating::RatingState& state, platform::DataDir& files) {
  const platform::ReadResult report = readReport(state, files);
  // A report that is there but cannot be read is a disk fault, not a tournament without a
  // report: the run must not end as if there were nothing to compute.
  if (!report)
    return report.missing() ? RatingFiles::kReportMissing : RatingFiles::kReportUnreadable;
  auto database = readDatabaseFile(files);
  if (!database) {
    if (!database.missing()) return RatingFiles::kDatabaseUnreadable;
    state.history = rating::RatingHistory{};
    state.database.reset();
    return RatingFiles::kRead;
  }
  platform::DataDir beside = files.besideTarget(kDatabaseFile);
  const platform::ReadResult history = beside.readFile(rating::kHistoryFile);
  if (!history && !history.missing()) return RatingFiles::kHistoryUnreadable;
  // The backup's history is asked only when Palvio.DBK has been put back: one that cannot be
  // read leaves Palvio.DBH to answer, which refuses rather than rates twice.
  const platform::ReadResult backupHistory = files.readFile(rating::kBackupHistoryFile);
  const auto bytesOf = [](const platform::ReadResult& read) {
    return read ? std::optional<std::string_view>(*read) : std::nullopt;
  };
  state.history = rating::historyOfDatabase(*database, bytesOf(history), bytesOf(backupHistory));
  state.database = state.methods.openLookup(std::move(*database), true);
  // The intake looks up only the tournament's players: a database of any size is searched
  // through an index of their lines alone.
  state.database->expectKeys(playerKeys(*state.reportBlocks));
  return RatingFiles::kRead;
}

platform::ReadResult readDatabaseFile(platform::DataDir& files) {
  return files.readFile(kDatabaseFile, kMaxDatabaseBytes);
}

namespace {

// Palvio.DBK becomes the previous database and Palvio.DHK its history, Palvio.DBH the new
// history, then the new database replaces Palvio.DBA: that replacement is the commit point. A
// failure before it puts every file back as it was; after it nothing is undone, the backup
// being the one copy of the previous database. A large previous backup is set aside under
// kBackupAsideFile rather than held a second time in memory. Without a database there is
// nothing to keep, and an old backup is the only copy left of what it once was.
DatabaseStored storeDatabase(platform::DataDir& files, platform::DataDir& beside,
                             const platform::ByteSource& bytes, bool hadDatabase,
                             const rating::RatingHistory& before,
                             const rating::RatingHistory& after) {
  const std::string backupHistory =
      hadDatabase ? rating::encodeRatingHistory(before) : std::string();
  const std::string history = rating::encodeRatingHistory(after);
  platform::FileGroup save;
  // What each step's failure tells, in the order of the steps.
  std::vector<DatabaseStored> failures;
  if (hadDatabase) {
    save.copy(files, kDatabaseFile, kBackupFile).setAsideAbove(kBackupHeldBytes, kBackupAsideFile);
    save.replace(files, rating::kBackupHistoryFile, backupHistory);
    failures.insert(failures.end(), 2, DatabaseStored::kBackupNotSaved);
  }
  save.replace(beside, rating::kHistoryFile, history);
  save.replace(files, kDatabaseFile, bytes);
  failures.push_back(DatabaseStored::kHistoryNotSaved);
  failures.push_back(DatabaseStored::kDatabaseNotSaved);
  if (const auto saved = save.save(); !saved) return failures[*saved.failedStep];
  return DatabaseStored::kStored;
}

// The work files of earlier versions, which nothing reads: one that stays does no harm.
void removeWorkFiles(platform::DataDir& files) {
  for (std::string_view name : {kWorkFile, kMergeFile})
    if (files.exists(name)) std::ignore = files.removeFile(name);
}

}  // namespace

DatabaseStored storeNewDatabase(platform::DataDir& files, const rating::MergeFile& merge,
                                const rating::DatabaseImage& image, bool hadDatabase,
                                const rating::RatingState& state) {
  const auto bytes = [&](const platform::ByteSink& sink) { image.write(merge.lines, sink); };
  rating::RatingHistory after = state.history;
  rating::FingerprintHasher hasher;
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

}  // namespace palvio::session
