#include "rating/database_update.h"

#include "text/text_line.h"

#include <algorithm>
#include <tuple>

namespace palvio::rating {

namespace {

constexpr std::size_t kYearColumn = 57;
constexpr std::size_t kChangeColumns = 42;
constexpr std::size_t kChangeWidth = 8;

}  // namespace

MergeFile mergeFile(const RatingState& state, std::optional<std::string> database) {
  MergeFile merge;
  // Bytes from 0x80 up are letters (É is 0x90): only blanks and control bytes keep a line out.
  for (std::string& line : text::readTextLines(state.workFile, text::kTextLineMax))
    if (static_cast<unsigned char>(line[0]) > 0x20)
      merge.lines.push_back(merge.tournamentLines.emplace_back(std::move(line)));
  if (!database) return merge;

  merge.database = std::move(*database);
  // Database lines are 61 characters and a line end: room for all of them at once.
  merge.lines.reserve(merge.lines.size() + merge.database.size() / (kDatabaseEntryWidth + 1) + 1);
  text::TextReader reader(merge.database);
  std::string scratch;
  reader.readLine(text::kTextLineMax, scratch);  // the header
  while (!reader.endOfFile()) {
    const std::string_view read = reader.readLine(text::kTextLineMax, scratch);
    if (read.empty()) break;
    // A player of the tournament has its new line already.
    if (state.work &&
        state.work->ratingLine(read.size() >= kKeyLength ? read.substr(0, kKeyLength)
                                                         : text::padOrCut(read, kKeyLength)))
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
      const std::int32_t year = text::parseColumnLong(line, kYearColumn);
      if (year > 1000 && year + 1 < state.ratingDate.year) text[kCategoryColumn] = 'P';
    }
    std::fill_n(text + kChangeColumns, kChangeWidth, ' ');
    merge.lines.push_back(line);
  }
  return merge;
}

DatabaseImage orderNewDatabase(const RatingState& state, const MergeFile& merge,
                               const ProgressCounter& archived) {
  std::string header(kDatabaseHeaderStart);
  header += state.ratingTitle;
  header += "\r\n\r\n";
  DatabaseImage image = state.methods.orderDatabase(merge.lines, header);
  if (archived)
    for (int counter = 1; counter <= image.lineCount; ++counter) archived(counter);
  return image;
}

}  // namespace palvio::rating
