#include "rating/lookup_file.h"

#include <deque>
#include <unordered_set>

#include "rating/player_key.h"
#include "text/text_line.h"

namespace palvio::rating {

namespace {

constexpr std::uint64_t kEmpty = 0;

// Some lines of a file as views (the header, when the file has one, always first): into the
// file's own bytes where readTextLine would return them unchanged and at least 30 long, into a
// copy otherwise (a TAB or a control byte inside the line, or padding). So a database costs
// little more than its bytes.
class LineViews {
 public:
  // The lines `wanted` takes (every line when it is empty), read with at most 79 characters
  // and padded to 30, in the file's order.
  template <typename Wanted>
  LineViews(std::string_view bytes, bool hasHeader, Wanted&& wanted) {
    text::TextReader reader(bytes);
    std::string scratch;
    std::string padded;
    for (bool header = hasHeader; !reader.endOfFile(); header = false) {
      const std::string_view read = reader.readLine(kPlayerLineMax, scratch);
      // Only the read at the end of the file comes back empty.
      if (read.empty()) break;
      const bool inPlace = reader.holds(read) && read.size() >= kLookupWidth;
      if (!inPlace) padded = text::padTo(read, kLookupWidth);
      const std::string_view line = inPlace ? read : std::string_view(padded);
      if (!header && !wanted(line)) continue;
      if (inPlace) {
        lines_.push_back(line);
      } else {
        copies_.push_back(padded);
        lines_.push_back(copies_.back());
      }
    }
  }
  std::size_t size() const { return lines_.size(); }
  std::string_view operator[](std::size_t i) const { return lines_[i]; }

 private:
  std::vector<std::string_view> lines_;
  std::deque<std::string> copies_;
};

// Keys compared as the searches compare them: by their first 22 characters, case folded.
using KeySet = std::unordered_set<std::string_view, KeyHash, KeyEqual>;

class IndexedLookupFile final : public LookupFile {
 public:
  IndexedLookupFile(std::string bytes, bool hasHeader)
      : bytes_(std::move(bytes)), hasHeader_(hasHeader) {}

  std::optional<std::string_view> playerLine(std::string_view key) override {
    const std::optional<std::size_t> i = find(key);
    if (!i) return std::nullopt;
    return (*lines_)[*i];
  }

  std::optional<std::string_view> ratingLine(std::string_view key) override {
    const std::optional<std::size_t> i = find(key, hasHeader_);
    if (!i) return std::nullopt;
    return (*lines_)[*i].substr(0, kRatingLineMax);
  }

  void expectKeys(std::vector<std::string> keys) override {
    expectedKeys_ = std::move(keys);
    expected_.clear();
    for (const std::string& key : expectedKeys_)
      if (key.size() >= kKeyLength) expected_.insert(key);
    lines_.reset();
  }

 private:
  // Built at the first search: a work file rewritten for every pass may never be searched.
  // With expected keys only their lines are taken.
  void index() {
    if (lines_) return;
    if (expected_.empty())
      lines_.emplace(bytes_, hasHeader_, [](std::string_view) { return true; });
    else
      lines_.emplace(bytes_, hasHeader_,
                     [this](std::string_view line) { return expected_.count(line) != 0; });
    std::size_t slots = 16;
    while (slots < 2 * lines_->size()) slots *= 2;
    table_.assign(slots, kEmpty);
    headerHash_ = hasHeader_ && lines_->size() > 0 ? hashOf((*lines_)[0]) : 0;
    for (std::size_t i = hasHeader_ ? 1 : 0; i < lines_->size(); ++i) {
      const std::uint32_t hash = hashOf((*lines_)[i]);
      std::size_t slot = slotOf(hash);
      // The first line of every key is the one a search from the file's start finds.
      while (table_[slot] != kEmpty && !sameEntry(table_[slot], hash, (*lines_)[i]))
        slot = (slot + 1) & (table_.size() - 1);
      if (table_[slot] == kEmpty) table_[slot] = (std::uint64_t{hash} << 32) | (i + 1);
    }
  }

  static std::uint32_t hashOf(std::string_view key) {
    return static_cast<std::uint32_t>(KeyHash{}(key));
  }
  std::size_t slotOf(std::uint32_t hash) const { return hash & (table_.size() - 1); }
  // Whether the entry is a line of that key: its hash first, the line's bytes only then.
  bool sameEntry(std::uint64_t entry, std::uint32_t hash, std::string_view key) const {
    return (entry >> 32) == hash && sameKey((*lines_)[static_cast<std::uint32_t>(entry) - 1], key);
  }

  // The first line whose key matches, the header too when `withHeader`.
  std::optional<std::size_t> find(std::string_view key, bool withHeader = false) {
    // Every line is padded past the key, so a shorter key (a name that never got its line)
    // matches none of them.
    if (key.size() < kKeyLength) return std::nullopt;
    index();
    const std::uint32_t hash = hashOf(key);
    if (withHeader && lines_->size() > 0 && hash == headerHash_ && sameKey((*lines_)[0], key))
      return 0;
    if (const std::optional<std::size_t> line = findIndexed(key, hash)) return line;
    // A key that was not expected may be on a line left out: every line is taken.
    if (expected_.empty() || expected_.count(key) != 0) return std::nullopt;
    expected_.clear();
    lines_.reset();
    index();
    return findIndexed(key, hash);
  }

  std::optional<std::size_t> findIndexed(std::string_view key, std::uint32_t hash) const {
    for (std::size_t slot = slotOf(hash); table_[slot] != kEmpty;
         slot = (slot + 1) & (table_.size() - 1))
      if (sameEntry(table_[slot], hash, key)) return static_cast<std::uint32_t>(table_[slot]) - 1;
    return std::nullopt;
  }

  std::string bytes_;
  bool hasHeader_;
  std::vector<std::string> expectedKeys_;
  KeySet expected_;  // views into expectedKeys_; empty when every key may be asked for
  std::optional<LineViews> lines_;
  std::uint32_t headerHash_ = 0;
  std::vector<std::uint64_t> table_;  // key hash and line number + 1 by key, open addressing
};

}  // namespace

std::unique_ptr<LookupFile> indexedLookupFile(std::string bytes, bool hasHeader) {
  return std::make_unique<IndexedLookupFile>(std::move(bytes), hasHeader);
}

}  // namespace palvio::rating
