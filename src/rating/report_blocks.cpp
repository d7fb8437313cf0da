#include "rating/report_blocks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "text/text_line.h"

namespace palvio::rating {

namespace {

constexpr std::size_t kReportWidth = 30;
constexpr std::string_view kSeparatorRun = "---------------";
constexpr std::size_t kOpponentColumn = 3;
constexpr std::size_t kOpponentLetterColumn = 25;  // the opponent's character 22
constexpr std::size_t kDiscDiffColumn = 35;

// States of a block: 1 after its opening separator, 2 on the name line, 3 after it, 4 after
// the separator below the name, 5 on the game lines, 6 on the closing separator; -1 skips the
// rest of a block that has more games than a record holds.
constexpr int kAfterOpening = 1;
constexpr int kOnName = 2;
constexpr int kAfterName = 3;
constexpr int kBelowName = 4;
constexpr int kOnGames = 5;
constexpr int kOnClosing = 6;
constexpr int kSkippingRest = -1;

// Whether the line holds the separators' run of dashes. A run of 15 covers one of the columns
// 14, 29, 44 ...: a line without a dash in any of them (a game line, nearly always) has none,
// and is not searched.
bool holdsSeparatorRun(std::string_view line) {
  for (std::size_t i = kSeparatorRun.size() - 1; i < line.size(); i += kSeparatorRun.size())
    if (line[i] == '-') return line.find(kSeparatorRun) != std::string_view::npos;
  return false;
}

// Numbers the opponents of the games in the order they are first met, by the exact bytes of
// their keys: a report holds some 15,000 games, and the bytes are compared and hashed as three
// words without folding their case. Two spellings of one key only become two numbers, whose
// searches (which fold the case) answer alike.
class OpponentNumbers {
 public:
  explicit OpponentNumbers(std::vector<std::array<char, kKeyLength + 1>>& keys)
      : keys_(keys), slots_(kFirstSlots) {}

  // The number of the opponent whose 22 characters start at `key`; a new key is added to the
  // keys.
  std::uint32_t numberOf(const char* key) {
    Slot wanted{{}, static_cast<std::uint32_t>(keys_.size())};
    // Characters 0-7, 8-15 and 14-21: the three words cover the 22.
    std::memcpy(&wanted.words[0], key, 8);
    std::memcpy(&wanted.words[1], key + 8, 8);
    std::memcpy(&wanted.words[2], key + 14, 8);
    std::size_t slot = slotOf(wanted);
    for (; slots_[slot].number != kFree; slot = (slot + 1) & (slots_.size() - 1))
      if (std::equal(std::begin(wanted.words), std::end(wanted.words), slots_[slot].words))
        return slots_[slot].number;
    slots_[slot] = wanted;
    std::copy_n(key, kKeyLength, keys_.emplace_back().begin());
    // At most half the slots taken, so that every search ends soon at a free one.
    if (2 * keys_.size() > slots_.size()) grow();
    return wanted.number;
  }

 private:
  static constexpr std::uint32_t kFree = UINT32_MAX;
  static constexpr std::size_t kFirstSlots = 1024;  // a power of two, for some 300 opponents
  struct Slot {
    std::uint64_t words[3];
    std::uint32_t number = kFree;
  };

  std::size_t slotOf(const Slot& key) const {
    const std::uint64_t hash =
        (key.words[0] * 0x9E3779B97F4A7C15ull ^ key.words[1]) * 0xBF58476D1CE4E5B9ull ^
        key.words[2];
    return static_cast<std::size_t>((hash * 0x94D049BB133111EBull) >> 32) & (slots_.size() - 1);
  }

  void grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    for (const Slot& held : old) {
      if (held.number == kFree) continue;
      std::size_t slot = slotOf(held);
      while (slots_[slot].number != kFree) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = held;
    }
  }

  std::vector<std::array<char, kKeyLength + 1>>& keys_;
  std::vector<Slot> slots_;
};

}  // namespace

std::string trimRatingTitle(std::string line) {
  std::size_t keep = line.size();
  // Taken as signed bytes, the CP437 letters from 0x80 up count as blanks too.
  while (keep > 1 && static_cast<signed char>(line[keep - 1]) < 0x21) --keep;
  line.resize(keep);
  return line;
}

// The blocks of the report line by line, the first line being its title.
class ReportParser::BlockReader {
 public:
  BlockReader() : opponents_(blocks_.opponentKeys) {
    // Room for every game a report holds, taken only as the games come.
    blocks_.games.reserve((kMaxRatingPlayers + 1) * kMaxGames);
  }

  // Reading stops after the 300th record.
  bool full() const { return closed_ >= kMaxRatingPlayers; }

  void read(std::string_view line) {
    if (!titleRead_) {
      blocks_.title = trimRatingTitle(std::string(line));
      titleRead_ = true;
      return;
    }
    if (line.size() < kReportWidth) {
      padded_.assign(line);
      padded_.resize(kReportWidth, ' ');
      line = padded_;
    }
    if (state_ == kAfterOpening || state_ == kBelowName) ++state_;
    if (holdsSeparatorRun(line)) ++state_;
    if (state_ == kOnClosing || current_.gameCount == kMaxGames) {
      closeCurrent();
      state_ = state_ == kOnClosing ? 0 : kSkippingRest;
    }
    if (state_ == kOnGames && line[kOpponentLetterColumn] != 'S') {
      // The line is at least 30 characters long: the key's words can be read in place.
      blocks_.games.push_back(
          {static_cast<std::uint16_t>(opponents_.numberOf(line.data() + kOpponentColumn)),
           text::parseColumnInt(line, kDiscDiffColumn)});
      ++current_.gameCount;
    }
    if (state_ == kOnName) {
      current_.hasName = true;
      std::copy_n(line.begin(), kNameLength, current_.name.begin());
      state_ = kAfterName;
    }
  }

  ReportBlocks finish() {
    // A block the report's end cut off still filled its record, though it is not counted.
    if (current_.hasName || current_.gameCount > 0) blocks_.records.push_back(current_);
    return std::move(blocks_);
  }

 private:
  void closeCurrent() {
    current_.closed = true;
    blocks_.records.push_back(current_);
    current_ = ReportRecord{};
    current_.firstGame = static_cast<std::uint32_t>(blocks_.games.size());
    ++closed_;
  }

  ReportBlocks blocks_;
  OpponentNumbers opponents_;
  bool titleRead_ = false;
  int closed_ = 0;
  int state_ = 0;
  ReportRecord current_;
  std::string padded_;
};

ReportParser::ReportParser() : blocks_(std::make_unique<BlockReader>()) {}
ReportParser::~ReportParser() = default;

void ReportParser::add(std::string_view piece) {
  // Only whole lines are read: the bytes after the piece's last line break wait for the next
  // piece. A line's start skips the line breaks before it, so lines read up to any line break
  // are the lines read through the whole report.
  constexpr std::string_view kBreaks = "\r\n";
  if (!pending_.empty()) {
    const std::size_t end = piece.find_first_of(kBreaks);
    if (end == std::string_view::npos) {
      pending_ += piece;
      return;
    }
    pending_.append(piece.substr(0, end + 1));
    readLines(pending_, false);
    piece.remove_prefix(end + 1);
  }
  const std::size_t last = piece.find_last_of(kBreaks);
  if (last != std::string_view::npos) readLines(piece.substr(0, last + 1), false);
  pending_.assign(last == std::string_view::npos ? piece : piece.substr(last + 1));
}

void ReportParser::readLines(std::string_view bytes, bool last) {
  text::TextReader reader(bytes);
  while (!reader.endOfFile() && !blocks_->full()) {
    const std::string_view line = reader.readLine(text::kTextLineMax, scratch_);
    // Past the last line break of a piece only its end is met: the report goes on.
    if (!last && reader.endOfFile()) break;
    blocks_->read(line);
  }
}

ReportBlocks ReportParser::finish() {
  readLines(pending_, true);
  pending_.clear();
  return blocks_->finish();
}

ReportBlocks parseRatingReport(std::string_view report) {
  ReportParser parser;
  parser.add(report);
  return parser.finish();
}

std::vector<std::string> playerKeys(const ReportBlocks& blocks) {
  std::vector<std::string> keys;
  keys.reserve(blocks.records.size());
  for (const ReportRecord& record : blocks.records) {
    if (!record.hasName) continue;
    const std::string_view name(record.name.data(), record.name.size());
    keys.emplace_back(name.substr(0, std::min(name.find('\0'), kKeyLength)));
  }
  return keys;
}

}  // namespace palvio::rating
