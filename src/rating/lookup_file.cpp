#include "rating/lookup_file.h"

#include <deque>
#include <vector>

#include "rating/player_key.h"
#include "text/text_line.h"

namespace palvio::rating {

namespace {

constexpr std::uint32_t kEmpty = 0;

// The lines of a file as views: into the file's own bytes where readTextLine would return
// them unchanged and at least 30 long, into a copy otherwise (a TAB or a control byte inside
// the line, or padding). So a database costs little more than its bytes.
class LineViews {
 public:
  explicit LineViews(std::string_view bytes) {
    text::TextReader reader(bytes);
    std::string scratch;
    while (!reader.endOfFile()) {
      const std::string_view line = reader.readLine(kPlayerLineMax, scratch);
      // Only the read at the end of the file comes back empty.
      if (line.empty()) break;
      if (reader.holds(line) && line.size() >= kLookupWidth) {
        lines_.push_back(line);
      } else {
        copies_.push_back(text::padTo(line, kLookupWidth));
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
    std::optional<std::size_t> i;
    if (key.size() >= kKeyLength && hasHeader_ && index() && lines_->size() > 0 &&
        sameKey((*lines_)[0], key))
      i = 0;
    else
      i = find(key);
    if (!i) return std::nullopt;
    return (*lines_)[*i].substr(0, kRatingLineMax);
  }

 private:
  // Built at the first search: a work file rewritten for every pass may never be searched.
  bool index() {
    if (lines_) return true;
    lines_.emplace(bytes_);
    std::size_t slots = 16;
    while (slots < 2 * lines_->size()) slots *= 2;
    table_.assign(slots, kEmpty);
    for (std::size_t i = hasHeader_ ? 1 : 0; i < lines_->size(); ++i) {
      std::size_t slot = slotOf((*lines_)[i]);
      // The first line of every key is the one a search from the file's start finds.
      while (table_[slot] != kEmpty && !sameKey((*lines_)[table_[slot] - 1], (*lines_)[i]))
        slot = (slot + 1) & (table_.size() - 1);
      if (table_[slot] == kEmpty) table_[slot] = static_cast<std::uint32_t>(i + 1);
    }
    return true;
  }

  std::size_t slotOf(std::string_view key) const { return KeyHash{}(key) & (table_.size() - 1); }

  // The first line after the header whose key matches.
  std::optional<std::size_t> find(std::string_view key) {
    // Every line is padded past the key, so a shorter key (a name that never got its line)
    // matches none of them.
    if (key.size() < kKeyLength) return std::nullopt;
    index();
    for (std::size_t slot = slotOf(key); table_[slot] != kEmpty;
         slot = (slot + 1) & (table_.size() - 1)) {
      const std::size_t line = table_[slot] - 1;
      if (sameKey((*lines_)[line], key)) return line;
    }
    return std::nullopt;
  }

  std::string bytes_;
  bool hasHeader_;
  std::optional<LineViews> lines_;
  std::vector<std::uint32_t> table_;  // line number + 1 by key, open addressing
};

}  // namespace

std::unique_ptr<LookupFile> indexedLookupFile(std::string bytes, bool hasHeader) {
  return std::make_unique<IndexedLookupFile>(std::move(bytes), hasHeader);
}

}  // namespace palvio::rating
