#include "rating/database_order.h"

#include <algorithm>
#include <cstdint>

#include "rating/player_key.h"
#include "rating/rating_records.h"
#include "text/text_line.h"

namespace palvio::rating {

namespace {

// 8 bytes a line: a database of a million players sorts in little more than its own size.
struct Candidate {
  std::int16_t rating;
  std::uint32_t line;
};

// The keys already in the new database, as a tie would find them reading it from its start:
// the header's, then those of the lines taken so far.
class WrittenKeys {
 public:
  WrittenKeys(const std::vector<std::string_view>& lines, std::string_view header) : lines_(lines) {
    text::TextReader headerReader(header);
    headerKey_ = text::readTextLine(headerReader, text::kTextLineMax);
    if (headerKey_.size() < kKeyLength) headerKey_.clear();
    std::size_t slots = 16;
    while (slots < 2 * lines.size()) slots *= 2;
    table_.assign(slots, 0);
  }

  // Whether no line with the key of line `i` was there yet; it is there afterwards.
  bool insert(std::uint32_t i) {
    const std::string_view line = lines_[i];
    if (!headerKey_.empty() && sameKey(headerKey_, line)) return false;
    std::size_t slot = KeyHash{}(line) & (table_.size() - 1);
    for (; table_[slot] != 0; slot = (slot + 1) & (table_.size() - 1))
      if (sameKey(lines_[table_[slot] - 1], line)) return false;
    table_[slot] = i + 1;
    return true;
  }

 private:
  const std::vector<std::string_view>& lines_;
  std::string headerKey_;
  std::vector<std::uint32_t> table_;  // line + 1, open addressing by key
};

}  // namespace

int databaseGroup(std::string_view line) {
  const char letter = line.size() > kCategoryColumn ? line[kCategoryColumn] : ' ';
  if (letter == 'P') return 1;
  return letter == 'S' ? 2 : 0;
}

void DatabaseImage::write(const std::vector<std::string_view>& mergeLines,
                          const platform::ByteSink& sink) const {
  sink(bytes);
  for (const std::uint32_t line : lines) {
    sink(mergeLines[line]);
    sink("\r\n");
  }
}

DatabaseImage orderDatabaseLines(const std::vector<std::string_view>& mergeLines,
                                 std::string_view header) {
  std::vector<std::vector<Candidate>> groups(kDatabaseGroups);
  std::size_t candidates = 0;
  for (std::size_t i = 0; i < mergeLines.size(); ++i) {
    const std::string_view line = mergeLines[i];
    if (!text::columnHasNumber(line, kRatingColumn)) continue;
    groups[static_cast<std::size_t>(databaseGroup(line))].push_back(
        {text::parseColumnInt(line, kRatingColumn), static_cast<std::uint32_t>(i)});
    ++candidates;
  }

  DatabaseImage image;
  image.bytes = header;
  image.lines.reserve(candidates);
  WrittenKeys written(mergeLines, header);
  for (std::vector<Candidate>& group : groups) {
    std::stable_sort(group.begin(), group.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rating > b.rating; });
    for (std::size_t i = 0; i < group.size(); ++i) {
      // The first line of a rating is taken without looking at the database; the lines after
      // it are ties, written only when their key is not there yet.
      const bool firstOfRating = i == 0 || group[i - 1].rating != group[i].rating;
      const bool isNew = written.insert(group[i].line);
      if (!firstOfRating && !isNew) continue;
      image.lines.push_back(group[i].line);
      ++image.lineCount;
    }
  }
  return image;
}

}  // namespace palvio::rating
