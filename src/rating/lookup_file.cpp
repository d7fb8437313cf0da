#include "rating/lookup_file.h"

#include <deque>

#include "rating/key_index.h"
#include "rating/player_key.h"
#include "text/text_line.h"

namespace palvio::rating {

namespace {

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
    expected_.reset();
    for (const std::string& key : expectedKeys_) {
      if (key.size() < kKeyLength) continue;
      if (!expected_) expected_.emplace(expectedKeys_.size());
      expected_->add(key, 0);
    }
    lines_.reset();
  }

  std::string releaseBytes() override {
    lines_.reset();
    return std::move(bytes_);
  }

 private:
  // Built at the first search: a work file rewritten for every pass may never be searched.
  // With expected keys only their lines are taken.
  void index() {
    if (lines_) return;
    if (expected_)
      lines_.emplace(bytes_, hasHeader_,
                     [this](std::string_view line) { return expected_->find(line) >= 0; });
    else
      lines_.emplace(bytes_, hasHeader_, [](std::string_view) { return true; });
    table_ = KeyIndex(lines_->size());
    headerHash_ = hasHeader_ && lines_->size() > 0 ? KeyIndex::Probe((*lines_)[0]).hash : 0;
    // The first line of every key is the one a search from the file's start finds.
    for (std::size_t i = hasHeader_ ? 1 : 0; i < lines_->size(); ++i)
      table_.add((*lines_)[i], static_cast<int>(i));
  }

  // The first line whose key matches, the header too when `withHeader`.
  std::optional<std::size_t> find(std::string_view key, bool withHeader = false) {
    // Every line is padded past the key, so a shorter key (a name that never got its line)
    // matches none of them.
    if (key.size() < kKeyLength) return std::nullopt;
    index();
    const KeyIndex::Probe probe(key);
    if (withHeader && lines_->size() > 0 && probe.hash == headerHash_ && sameKey((*lines_)[0], key))
      return 0;
    int line = table_.find(probe);
    // A key that was not expected may be on a line left out: every line is taken.
    if (line < 0 && expected_ && expected_->find(probe) < 0) {
      expected_.reset();
      lines_.reset();
      index();
      line = table_.find(probe);
    }
    if (line < 0) return std::nullopt;
    return static_cast<std::size_t>(line);
  }

  std::string bytes_;
  bool hasHeader_;
  std::vector<std::string> expectedKeys_;
  std::optional<KeyIndex> expected_;  // of views into expectedKeys_; none: any key may come
  std::optional<LineViews> lines_;
  KeyIndex table_;  // the first line of every key
  std::uint32_t headerHash_ = 0;
};

}  // namespace

std::unique_ptr<LookupFile> indexedLookupFile(std::string bytes, bool hasHeader) {
  return std::make_unique<IndexedLookupFile>(std::move(bytes), hasHeader);
}

}  // namespace palvio::rating
