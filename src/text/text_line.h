// The one line reader of every text file the program reads, and the column rules its
// callers take fields out of lines with.
//
// A TextReader walks a file's bytes like a C stream: endOfFile() becomes true only once a read
// has met the end, so a file that ends with a line break yields one more, empty, line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace palvio::text {

// The longest line every reader takes; the rest of a longer line is skipped.
inline constexpr std::size_t kTextLineMax = 79;

class TextReader {
 public:
  explicit TextReader(std::string_view bytes) : bytes_(bytes) {}
  bool endOfFile() const { return endOfFile_; }
  // readTextLine without a copy where it can: a view of the file's own bytes when the line
  // holds no TAB or control byte, else of `scratch`, which it fills.
  std::string_view readLine(std::size_t max, std::string& scratch);
  // Whether `line` is a view of the file's own bytes.
  bool holds(std::string_view line) const {
    return line.data() >= bytes_.data() && line.data() <= bytes_.data() + bytes_.size();
  }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
  bool endOfFile_ = false;
};

// Skips control bytes other than TAB before the text, then collects up to `max` characters
// until CR or LF: TAB becomes a space, bytes from 0x20 up (0x80-0xFF included) are kept while
// fewer than max are stored, other control bytes are dropped. Empty lines never come back;
// at the end of the file the result is empty.
std::string readTextLine(TextReader& reader, std::size_t max);

// Every line of a file as readTextLine gives them, in order. The empty read that meets the
// end of a file ending in a line break is not a line.
std::vector<std::string> readTextLines(std::string_view bytes, std::size_t max);

// The number of a column as the C reader takes it; in the header, since a rating run reads
// tens of thousands of them (a disc difference on every game line, a rating on every
// database line).
struct ColumnNumber {
  std::uint32_t value = 0;  // modulo 2^32, as the C reader's overflow leaves it
  bool hasDigits = false;
};

inline ColumnNumber readColumnNumber(std::string_view line, std::size_t column) {
  ColumnNumber number;
  std::size_t i = column;
  const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < line.size() && isSpace(line[i])) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    number.value = number.value * 10u + static_cast<std::uint32_t>(line[i++] - '0');
    number.hasDigits = true;
  }
  if (negative) number.value = 0u - number.value;
  return number;
}

// The integer of a column: from column `column` skip white space, take an optional sign and
// decimal digits, stop at anything else; no digits give 0; the value wraps to 16 bits.
inline std::int16_t parseColumnInt(std::string_view line, std::size_t column) {
  const std::uint32_t value = readColumnNumber(line, column).value;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFFu));
}
// The same read taken as a 32-bit integer (the year of a date).
inline std::int32_t parseColumnLong(std::string_view line, std::size_t column) {
  return static_cast<std::int32_t>(readColumnNumber(line, column).value);
}
// Whether that read meets at least one digit.
inline bool columnHasNumber(std::string_view line, std::size_t column) {
  return readColumnNumber(line, column).hasDigits;
}

// Pads with spaces or cuts to exactly `width` characters.
std::string padOrCut(std::string_view line, std::size_t width);
// Pads with spaces to at least `width` characters; a longer line stays whole.
std::string padTo(std::string_view line, std::size_t width);

}  // namespace palvio::text
