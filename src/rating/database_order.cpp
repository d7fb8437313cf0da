#include "rating/database_order.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "rating/player_key.h"
#include "rating/rating_records.h"
#include "rating/text_line.h"

namespace palvio::rating {

namespace {

struct Candidate {
  std::int16_t rating;
  std::size_t line;
};

}  // namespace

int databaseGroup(std::string_view line) {
  const char letter = line.size() > kCategoryColumn ? line[kCategoryColumn] : ' ';
  if (letter == 'P') return 1;
  return letter == 'S' ? 2 : 0;
}

DatabaseImage orderDatabaseLines(const std::vector<std::string>& mergeLines,
                                 std::string_view header) {
  DatabaseImage image;
  std::size_t size = header.size();
  for (const std::string& line : mergeLines) size += line.size() + 2;
  image.bytes.reserve(size);
  image.bytes = header;

  // The keys already in the new database, as a tie would find them reading it from its start.
  std::unordered_set<std::string_view, KeyHash, KeyEqual> written;
  written.reserve(mergeLines.size() + 1);
  TextReader headerReader(header);
  const std::string headerLine = readTextLine(headerReader, kTextLineMax);
  if (headerLine.size() >= kKeyLength) written.insert(headerLine);

  std::vector<std::vector<Candidate>> groups(kDatabaseGroups);
  for (std::size_t i = 0; i < mergeLines.size(); ++i) {
    const std::string& line = mergeLines[i];
    if (!columnHasNumber(line, kRatingColumn)) continue;
    groups[databaseGroup(line)].push_back({parseColumnInt(line, kRatingColumn), i});
  }

  for (std::vector<Candidate>& group : groups) {
    std::stable_sort(group.begin(), group.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rating > b.rating; });
    for (std::size_t i = 0; i < group.size(); ++i) {
      const std::string& line = mergeLines[group[i].line];
      // The first line of a rating is taken without looking at the database; the lines after
      // it are ties, written only when their key is not there yet.
      const bool firstOfRating = i == 0 || group[i - 1].rating != group[i].rating;
      const bool isNew = written.insert(line).second;
      if (!firstOfRating && !isNew) continue;
      image.bytes += line;
      image.bytes += "\r\n";
      ++image.lineCount;
    }
  }
  return image;
}

}  // namespace palvio::rating
