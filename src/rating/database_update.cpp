#include "rating/database_update.h"

#include "rating/progress.h"
#include "rating/rating_intake.h"
#include "rating/text_line.h"

namespace palvio::rating {

namespace {

constexpr std::size_t kYearColumn = 57;
constexpr std::size_t kChangeColumns = 42;
constexpr std::size_t kChangeWidth = 8;

constexpr std::string_view kBackupNotSaved =
    "\r\n\r\n Errore di Scrittura del File Palvio.DBK!!!\r\n\r\n";
constexpr std::string_view kDatabaseNotSaved =
    "\r\n\r\n Errore di Scrittura del File Palvio.DBA!!!\r\n\r\n";
constexpr std::string_view kDatabaseNotDurable =
    "\r\n\r\n File Palvio.DBA Scritto, ma il Disco ha Segnalato un Errore\r\n"
    " nel Renderlo Definitivo!!!\r\n\r\n";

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
bool storeDatabase(platform::DataDir& files, const std::string& bytes, bool hadDatabase,
                   platform::PlainConsole& console) {
  PreviousBackup previousBackup;
  if (hadDatabase) {
    previousBackup.existed = files.exists(kBackupFile);
    if (previousBackup.existed) previousBackup.bytes = files.readFile(kBackupFile);
    if (!files.copyFile(kDatabaseFile, kBackupFile)) {
      restoreBackup(files, previousBackup);
      console.write(kBackupNotSaved);
      return false;
    }
  }
  if (!files.replaceFile(kDatabaseFile, bytes)) {
    if (hadDatabase) restoreBackup(files, previousBackup);
    console.write(kDatabaseNotSaved);
    return false;
  }
  return true;
}

void removeWorkFiles(platform::DataDir& files) {
  for (std::string_view name : {kWorkFile, kMergeFile})
    if (files.exists(name)) files.removeFile(name);
}

}  // namespace

std::vector<std::string> mergeFileLines(RatingState& state,
                                        const std::optional<std::string>& database) {
  std::vector<std::string> lines;
  // Bytes from 0x80 up are letters (É is 0x90): only blanks and control bytes keep a line out.
  for (std::string& line : readTextLines(state.workFile, kTextLineMax))
    if (static_cast<unsigned char>(line[0]) > 0x20) lines.push_back(std::move(line));
  if (!database) return lines;

  std::vector<std::string> old = readTextLines(*database, kTextLineMax);
  lines.reserve(lines.size() + old.size());
  for (std::size_t i = 1; i < old.size(); ++i) {
    std::string line = padOrCut(old[i], kDatabaseEntryWidth);
    // A player of the tournament has its new line already.
    if (state.work && state.work->ratingLine(std::string_view(line).substr(0, kKeyLength)))
      continue;
    if (line[kCategoryColumn] != 'S') {
      const std::int32_t year = parseColumnLong(line, kYearColumn);
      if (year > 1000 && year + 1 < state.ratingDate.year) line[kCategoryColumn] = 'P';
    }
    line.replace(kChangeColumns, kChangeWidth, kChangeWidth, ' ');
    lines.push_back(std::move(line));
  }
  return lines;
}

bool updateDatabase(RatingState& state, platform::DataDir& files, platform::PlainConsole& console) {
  const std::optional<std::string> database = files.readFile(kDatabaseFile);
  if (!database && files.exists(kDatabaseFile)) {
    console.write(kDatabaseUnreadable);
    return false;
  }

  std::string header(kDatabaseHeaderStart);
  header += state.ratingTitle;
  header += "\r\n\r\n";
  const DatabaseImage image = state.methods.orderDatabase(mergeFileLines(state, database), header);
  for (int counter = 1; counter <= image.lineCount; ++counter)
    showCounter(console, kUpdateLine, kArchivedLabel, counter);
  console.finishCounter();

  if (!storeDatabase(files, image.bytes, database.has_value(), console)) return false;
  removeWorkFiles(files);
  // The new database stands, but a power cut could still take it back: the director must know.
  if (!files.changesDurable()) {
    console.write(kDatabaseNotDurable);
    return false;
  }
  return true;
}

}  // namespace palvio::rating
