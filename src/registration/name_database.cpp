/*
 * Turns the database's lines into fixed-size names for the session's list, stopping at the end of
 * the text or when the list is full.
 */
#include "registration/name_database.h"

#include <algorithm>

#include "text/text_line.h"

namespace palvio::registration {

namespace {

constexpr std::size_t kNameChars = 28;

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

void loadNameDatabase(NameList& list, platform::DataDir& files) {
  // Reset before the read, so a failed load leaves no names counted from an earlier one.
  list.nameCount = 0;
  auto bytes = files.readFile(kPlayerDatabaseFile);
  if (!bytes) return;
  text::TextReader reader(*bytes);
  text::readTextLine(reader, text::kTextLineMax);
  int count = 0;
  while (count < core::kNameSlots && !reader.endOfFile())
    list.nameDatabase[static_cast<std::size_t>(count++)] =
        nameFromLine(text::readTextLine(reader, text::kTextLineMax));
  list.nameCount = static_cast<std::int16_t>(count);
}

}  // namespace palvio::registration
