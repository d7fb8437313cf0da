#include "rating/lookup_file.h"

#include <unordered_map>
#include <vector>

#include "rating/player_key.h"
#include "rating/text_line.h"

namespace palvio::rating {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

class IndexedLookupFile final : public LookupFile {
 public:
  IndexedLookupFile(std::string bytes, bool hasHeader) {
    lines_ = readTextLines(bytes, kPlayerLineMax);
    for (std::string& line : lines_) line = padTo(line, kLookupWidth);
    firstLines_.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const std::string_view key = std::string_view(lines_[i]).substr(0, kKeyLength);
      const bool isHeader = hasHeader && i == 0;
      auto [slot, added] = firstLines_.try_emplace(key, FirstLines{i, isHeader ? kNone : i});
      if (!added && slot->second.afterHeader == kNone) slot->second.afterHeader = i;
    }
  }

  std::optional<std::string_view> playerLine(std::string_view key) override {
    const std::size_t i = find(key, &FirstLines::afterHeader);
    if (i == kNone) return std::nullopt;
    return std::string_view(lines_[i]);
  }

  std::optional<std::string_view> ratingLine(std::string_view key) override {
    const std::size_t i = find(key, &FirstLines::any);
    if (i == kNone) return std::nullopt;
    return std::string_view(lines_[i]).substr(0, kRatingLineMax);
  }

 private:
  struct FirstLines {
    std::size_t any;
    std::size_t afterHeader;
  };

  std::size_t find(std::string_view key, std::size_t FirstLines::*which) const {
    // Every line is padded past the key, so a shorter key (a name that never got its line)
    // matches none of them.
    if (key.size() < kKeyLength) return kNone;
    const auto found = firstLines_.find(key.substr(0, kKeyLength));
    return found == firstLines_.end() ? kNone : found->second.*which;
  }

  std::vector<std::string> lines_;
  std::unordered_map<std::string_view, FirstLines, KeyHash, KeyEqual> firstLines_;
};

}  // namespace

std::unique_ptr<LookupFile> indexedLookupFile(std::string bytes, bool hasHeader) {
  return std::make_unique<IndexedLookupFile>(std::move(bytes), hasHeader);
}

}  // namespace palvio::rating
