#include "registration/name_database.h"

#include <algorithm>

#include "text/text_line.h"

namespace palvio::registration {

namespace {

constexpr std::size_t kNameChars = 28;
constexpr std::size_t kRatingColumn = 29;

core::EntrantName nameFromLine(const std::string& line) {
  core::EntrantName name;
  name.text.fill('\0');
  // A line "AB" fills positions 0 and 1, and the loop below turns 2 to 28 into spaces.
  std::copy_n(line.begin(), std::min(line.size(), kNameChars), name.text.begin());
  // Position 0 stays as read so that the empty last line stays an empty name.
  for (std::size_t i = 1; i <= kNameChars; ++i)
    if (static_cast<unsigned char>(name.text[i]) < '!') name.text[i] = ' ';
  return name;
}

}  // namespace

bool takeNames(NameList& list, std::string_view head, bool whole) {
  text::TextReader reader(head);
  text::readTextLine(reader, text::kTextLineMax);
  int count = 0;
  while (count < core::kNameSlots && !reader.endOfFile()) {
    const std::string line = text::readTextLine(reader, text::kTextLineMax);
    const auto slot = static_cast<std::size_t>(count++);
    list.nameDatabase[slot] = nameFromLine(line);
    list.ratings[slot] = text::parseColumnInt(line, kRatingColumn);
  }
  // A read that met the end of a head cut short may have cut a line: it must be read again.
  if (!whole && reader.endOfFile()) return false;
  list.nameCount = static_cast<std::int16_t>(count);
  return true;
}

}  // namespace palvio::registration
