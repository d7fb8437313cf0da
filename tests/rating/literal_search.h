// The rating run's searches done the slow, literal way, as the oracle the fast ones are checked
// against: every look-up reads its file from the start until a key matches, and the new
// database is built by repeated selection straight from the merge file, each tie settled by
// reading the part of the new database written so far.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rating/database_order.h"
#include "rating/lookup_file.h"
#include "rating/player_key.h"
#include "rating/rating_state.h"
#include "text/text_line.h"

namespace palvio::testing {

class LiteralLookupFile final : public rating::LookupFile {
 public:
  LiteralLookupFile(std::string bytes, bool hasHeader)
      : bytes_(std::move(bytes)), hasHeader_(hasHeader) {}

  std::optional<std::string_view> playerLine(std::string_view key) override {
    text::TextReader reader(bytes_);
    if (hasHeader_) text::readTextLine(reader, rating::kPlayerLineMax);
    return search(reader, key, rating::kPlayerLineMax);
  }

  std::optional<std::string_view> ratingLine(std::string_view key) override {
    text::TextReader reader(bytes_);
    return search(reader, key, rating::kRatingLineMax);
  }

  std::string releaseBytes() override { return std::move(bytes_); }

 private:
  std::optional<std::string_view> search(text::TextReader& reader, std::string_view key,
                                         std::size_t max) {
    while (!reader.endOfFile()) {
      const std::string line = text::readTextLine(reader, max);
      if (line.empty()) break;
      found_ = text::padTo(line, rating::kLookupWidth);
      if (rating::sameKey(found_, key)) return std::string_view(found_);
    }
    return std::nullopt;
  }

  std::string bytes_;
  bool hasHeader_;
  std::string found_;
};

inline std::unique_ptr<rating::LookupFile> literalLookupFile(std::string bytes, bool hasHeader) {
  return std::make_unique<LiteralLookupFile>(std::move(bytes), hasHeader);
}

// The rating a line takes part with in `group`; none when it has no rating or is of another
// group.
inline std::optional<int> literalRatingInGroup(std::string_view line, int group) {
  if (!text::columnHasNumber(line, rating::kRatingColumn) || rating::databaseGroup(line) != group)
    return std::nullopt;
  return text::parseColumnInt(line, rating::kRatingColumn);
}

inline bool literalDatabaseHasKey(std::string_view database, std::string_view line) {
  text::TextReader reader(database);
  while (!reader.endOfFile())
    if (rating::sameKey(text::readTextLine(reader, text::kTextLineMax), line)) return true;
  return false;
}

// takeNextByRating: one full read of the merge file for the next line of the group, below
// `previous` or, when equal to it, not yet in the database.
inline bool literalTakeNextByRating(std::string& line, long& previous, std::string_view database,
                                    int group, std::string_view mergeFile) {
  std::optional<int> best;
  text::TextReader reader(mergeFile);
  while (!reader.endOfFile()) {
    const std::string candidate = text::readTextLine(reader, text::kTextLineMax);
    const std::optional<int> r = literalRatingInGroup(candidate, group);
    if (!r) continue;
    if (*r < previous && (!best || *r > *best)) {
      best = r;
      line = candidate;
      continue;
    }
    if (*r == previous && !literalDatabaseHasKey(database, candidate)) {
      best = r;
      line = candidate;
      break;
    }
  }
  if (best) previous = *best;
  return best.has_value();
}

inline rating::DatabaseImage literalOrderDatabase(const std::vector<std::string_view>& mergeLines,
                                                  std::string_view header) {
  std::string mergeFile;
  for (std::string_view line : mergeLines) (mergeFile += line) += "\r\n";
  rating::DatabaseImage image;
  image.bytes = header;
  for (int group = 0; group < rating::kDatabaseGroups; ++group) {
    long previous = 100000;
    std::string line;
    while (literalTakeNextByRating(line, previous, image.bytes, group, mergeFile)) {
      image.bytes += line + "\r\n";
      ++image.lineCount;
    }
  }
  return image;
}

inline rating::SearchMethods literalSearchMethods() {
  return rating::SearchMethods{literalLookupFile, literalOrderDatabase, false};
}

}  // namespace palvio::testing
