#include "rating/database_update.h"

#include "rating/progress.h"
#include "rating/rating_intake.h"
#include "rating/text_line.h"

#include <algorithm>
#include <tuple>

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
bool storeDatabase(platform::DataDir& files, const platform::ByteSource& bytes, bool hadDatabase,
                   platform::PlainConsole& console) {
  PreviousBackup previousBackup;
  if (hadDatabase) {
    platform::ReadResult backup = files.readFile(kBackupFile);
    previousBackup.existed = !backup.missing();
    previousBackup.bytes = std::move(backup).bytes();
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

// The work files of earlier versions, which nothing reads: one that stays does no harm.
void removeWorkFiles(platform::DataDir& files) {
  for (std::string_view name : {kWorkFile, kMergeFile})
    if (files.exists(name)) std::ignore = files.removeFile(name);
}

}  // namespace

MergeFile mergeFile(const RatingState& state, std::optional<std::string> database) {
  MergeFile merge;
  // Bytes from 0x80 up are letters (É is 0x90): only blanks and control bytes keep a line out.
  for (std::string& line : readTextLines(state.workFile, kTextLineMax))
    if (static_cast<unsigned char>(line[0]) > 0x20)
      merge.lines.push_back(merge.tournamentLines.emplace_back(std::move(line)));
  if (!database) return merge;

  merge.database = std::move(*database);
  // Database lines are 61 characters and a line end: room for all of them at once.
  merge.lines.reserve(merge.lines.size() + merge.database.size() / (kDatabaseEntryWidth + 1) + 1);
  TextReader reader(merge.database);
  std::string scratch;
  reader.readLine(kTextLineMax, scratch);  // the header
  while (!reader.endOfFile()) {
    const std::string_view read = reader.readLine(kTextLineMax, scratch);
    if (read.empty()) break;
    // A player of the tournament has its new line already.
    if (state.work && state.work->ratingLine(read.size() >= kKeyLength
                                                 ? read.substr(0, kKeyLength)
                                                 : padOrCut(read, kKeyLength)))
      continue;
    // The byte that ended the line has been read: a line one short of the width is padded
    // into it.
    const std::size_t room = read.size() + (reader.endOfFile() ? 0 : 1);
    char* text;
    if (reader.holds(read) && room >= kDatabaseEntryWidth) {
      text = merge.database.data() + (read.data() - merge.database.data());
      if (read.size() < kDatabaseEntryWidth) text[read.size()] = ' ';
    } else {
      text = merge.copies.emplace_back().data();
      std::fill_n(std::copy_n(read.begin(), std::min(read.size(), kDatabaseEntryWidth), text),
                  kDatabaseEntryWidth - std::min(read.size(), kDatabaseEntryWidth), ' ');
    }
    const std::string_view line(text, kDatabaseEntryWidth);
    if (line[kCategoryColumn] != 'S') {
      const std::int32_t year = parseColumnLong(line, kYearColumn);
      if (year > 1000 && year + 1 < state.ratingDate.year) text[kCategoryColumn] = 'P';
    }
    std::fill_n(text + kChangeColumns, kChangeWidth, ' ');
    merge.lines.push_back(line);
  }
  return merge;
}

bool updateDatabase(RatingState& state, platform::DataDir& files, platform::PlainConsole& console) {
  platform::ReadResult read = files.readFile(kDatabaseFile);
  if (!read && !read.missing()) {
    console.write(kDatabaseUnreadable);
    return false;
  }
  std::optional<std::string> database = std::move(read).bytes();
  const bool hadDatabase = database.has_value();

  std::string header(kDatabaseHeaderStart);
  header += state.ratingTitle;
  header += "\r\n\r\n";
  const MergeFile merge = mergeFile(state, std::move(database));
  const DatabaseImage image = state.methods.orderDatabase(merge.lines, header);
  for (int counter = 1; counter <= image.lineCount; ++counter)
    showCounter(console, kUpdateLine, kArchivedLabel, counter);
  console.finishCounter();

  const auto bytes = [&](const platform::ByteSink& sink) { image.write(merge.lines, sink); };
  if (!storeDatabase(files, bytes, hadDatabase, console)) return false;
  removeWorkFiles(files);
  // The new database stands, but a power cut could still take it back: the director must know.
  if (!files.changesDurable()) {
    console.write(kDatabaseNotDurable);
    return false;
  }
  return true;
}

}  // namespace palvio::rating
