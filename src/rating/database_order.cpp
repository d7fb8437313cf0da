#include "rating/database_order.h"

#include <algorithm>
#include <cstdint>

#include "rating/player_key.h"
#include "rating/rating_records.h"
#include "text/text_line.h"

namespace palvio::rating {

namespace {

// A line in the order of the new database, with its key's hash.
struct OrderedLine {
  std::uint32_t line;
  std::uint32_t hash;
};

// The lines with a rating in the database's order (group by group, rating from the highest
// down, merge-file order within a rating), and where each rating's lines begin: a counting
// sort over the ratings that occur, one pass to count and one to place, so a million lines
// cost ten times a hundred thousand.
struct RatingOrder {
  std::vector<OrderedLine> lines;
  std::vector<std::uint32_t> bucketStarts;  // one bucket a group and rating, and the end
};

RatingOrder orderByRating(const std::vector<std::string_view>& mergeLines) {
  struct Candidate {
    std::uint32_t hash;
    std::int16_t rating;
    std::int8_t group;  // -1 for a line without a rating
  };
  std::vector<Candidate> candidates(mergeLines.size());
  int highest = 0;
  int lowest = 0;
  for (std::size_t i = 0; i < mergeLines.size(); ++i) {
    const std::string_view line = mergeLines[i];
    if (!text::columnHasNumber(line, kRatingColumn)) {
      candidates[i] = {0, 0, -1};
      continue;
    }
    const std::int16_t rating = text::parseColumnInt(line, kRatingColumn);
    candidates[i] = {keyHash32(line), rating, static_cast<std::int8_t>(databaseGroup(line))};
    highest = std::max<int>(highest, rating);
    lowest = std::min<int>(lowest, rating);
  }
  const auto ratings = static_cast<std::size_t>(highest - lowest + 1);
  const auto bucketOf = [&](const Candidate& c) {
    return static_cast<std::size_t>(c.group) * ratings +
           static_cast<std::size_t>(highest - c.rating);
  };

  RatingOrder order;
  order.bucketStarts.assign(kDatabaseGroups * ratings + 1, 0);
  for (const Candidate& c : candidates)
    if (c.group >= 0) ++order.bucketStarts[bucketOf(c) + 1];
  for (std::size_t b = 1; b < order.bucketStarts.size(); ++b)
    order.bucketStarts[b] += order.bucketStarts[b - 1];
  order.lines.resize(order.bucketStarts.back());
  std::vector<std::uint32_t> next(order.bucketStarts.begin(), order.bucketStarts.end() - 1);
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i].group >= 0)
      order.lines[next[bucketOf(candidates[i])]++] = {static_cast<std::uint32_t>(i),
                                                      candidates[i].hash};
  return order;
}

// The keys already in the new database, as a tie would find them reading it from its start:
// the header's, then those of the lines taken so far. Each slot holds a key's hash beside its
// line, so a line's own bytes are looked at only when another line has the same hash.
class WrittenKeys {
 public:
  WrittenKeys(const std::vector<std::string_view>& lines, std::string_view header, std::size_t keys)
      : lines_(lines), table_(2 * keys + 1, 0) {
    text::TextReader headerReader(header);
    headerKey_ = text::readTextLine(headerReader, text::kTextLineMax);
    if (headerKey_.size() < kKeyLength) headerKey_.clear();
    headerHash_ = headerKey_.empty() ? 0 : keyHash32(headerKey_);
  }

  // Brings the slot of a line to be inserted soon into the cache.
  void prefetch(const OrderedLine& line) const { __builtin_prefetch(&table_[slotOf(line.hash)]); }

  // Whether no line with the key of `line` was there yet; it is there afterwards.
  bool insert(const OrderedLine& line) {
    if (!headerKey_.empty() && line.hash == headerHash_ && sameKey(headerKey_, lines_[line.line]))
      return false;
    const std::uint64_t entry = (std::uint64_t{line.hash} << 32) | (line.line + 1u);
    for (std::size_t slot = slotOf(line.hash);; slot = slot + 1 == table_.size() ? 0 : slot + 1) {
      const std::uint64_t held = table_[slot];
      if (held == 0) {
        table_[slot] = entry;
        return true;
      }
      if ((held >> 32) == line.hash &&
          sameKey(lines_[static_cast<std::uint32_t>(held) - 1], lines_[line.line]))
        return false;
    }
  }

 private:
  std::size_t slotOf(std::uint32_t hash) const {
    return static_cast<std::size_t>((std::uint64_t{hash} * table_.size()) >> 32);
  }

  const std::vector<std::string_view>& lines_;
  std::string headerKey_;
  std::uint32_t headerHash_ = 0;
  std::vector<std::uint64_t> table_;  // hash and line + 1 by key, open addressing; 0 is empty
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
  // The lines go in rating order, at random through a database far larger than the cache:
  // each line's view is fetched ahead, then its bytes once the view is there.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i + 2 * kAhead < lines.size()) __builtin_prefetch(&mergeLines[lines[i + 2 * kAhead]]);
    if (i + kAhead < lines.size()) __builtin_prefetch(mergeLines[lines[i + kAhead]].data());
    sink(mergeLines[lines[i]]);
    sink("\r\n");
  }
}

DatabaseImage orderDatabaseLines(const std::vector<std::string_view>& mergeLines,
                                 std::string_view header) {
  const RatingOrder order = orderByRating(mergeLines);
  DatabaseImage image;
  image.bytes = header;
  image.lines.reserve(order.lines.size());
  WrittenKeys written(mergeLines, header, order.lines.size());
  // Slots are looked up this many lines ahead of their use: the table is far larger than the
  // cache and its slots are taken at random.
  constexpr std::size_t kAhead = 16;
  for (std::size_t b = 0; b + 1 < order.bucketStarts.size(); ++b) {
    const std::size_t first = order.bucketStarts[b];
    for (std::size_t i = first; i < order.bucketStarts[b + 1]; ++i) {
      if (i + kAhead < order.lines.size()) written.prefetch(order.lines[i + kAhead]);
      // The first line of a rating is taken without looking at the database; the lines after
      // it are ties, written only when their key is not there yet.
      const bool isNew = written.insert(order.lines[i]);
      if (i != first && !isNew) continue;
      image.lines.push_back(order.lines[i].line);
      ++image.lineCount;
    }
  }
  return image;
}

}  // namespace palvio::rating
