#include "registration/name_database.h"

#include <algorithm>

#include "text/text_line.h"

namespace palvio::registration {

namespace {

constexpr std::size_t kNameChars = 28;
constexpr std::size_t kRatingColumn = 29;
// 2,000 database lines of 61 characters and their line ends, with room for the header.
constexpr std::size_t kFirstHeadBytes = 128 * 1024;

core::EntrantName nameFromLine(const std::string& line) {
  core::EntrantName name;
  name.text.fill('\0');
  std::copy_n(line.begin(), std::min(line.size(), kNameChars), name.text.begin());
  // Position 0 stays as read so that the empty last line stays an empty name.
  for (std::size_t i = 1; i <= kNameChars; ++i)
    if (static_cast<unsigned char>(name.text[i]) < '!') name.text[i] = ' ';
  return name;
}

}  // namespace

void loadNameDatabase(NameList& list, platform::DataDir& files) {
  list.nameCount = 0;
  // Only the first names are kept, so only the head of a database of any size is read: twice
  // as much again while a line the names need reaches the end of what was read. Names that
  // need more than the largest text file are no database of the program's: the list is empty.
  for (std::size_t head = kFirstHeadBytes; head <= platform::kMaxTextFileBytes; head *= 2) {
    auto bytes = files.readFileHead(kPlayerDatabaseFile, head);
    if (!bytes) return;
    const bool whole = bytes->size() < head;
    text::TextReader reader(*bytes);
    text::readTextLine(reader, text::kTextLineMax);
    int count = 0;
    while (count < core::kNameSlots && !reader.endOfFile()) {
      const std::string line = text::readTextLine(reader, text::kTextLineMax);
      const auto slot = static_cast<std::size_t>(count++);
      list.nameDatabase[slot] = nameFromLine(line);
      list.ratings[slot] = text::parseColumnInt(line, kRatingColumn);
    }
    // A read that met the end of a head cut short may have cut a line: it is read again.
    if (whole || !reader.endOfFile()) {
      list.nameCount = static_cast<std::int16_t>(count);
      return;
    }
  }
}

}  // namespace palvio::registration
