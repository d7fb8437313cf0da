/*
 * Takes text apart byte by byte: lines for the callers, and numbers from fixed columns. The reader
 * reports its end only after a read has gone past the last byte, so text ending in a line break
 * still yields one more, empty line.
 */
#include "rating/text_line.h"

namespace palvio::rating {

int TextReader::get() {
  if (position_ >= bytes_.size()) {
    endOfFile_ = true;
    return -1;
  }
  return static_cast<unsigned char>(bytes_[position_++]);
}

std::string readTextLine(TextReader& reader, std::size_t max) {
  std::string line;
  // Skipping control bytes first also eats the LF left over from the previous line's CR LF, and
  // any empty lines with it.
  int c = reader.get();
  while (c != -1 && c < 0x20 && c != '\t') c = reader.get();
  while (c != -1 && c != '\r' && c != '\n') {
    if (c == '\t') c = ' ';
    if (c >= 0x20 && line.size() < max) line.push_back(static_cast<char>(c));
    c = reader.get();
  }
  return line;
}

std::int16_t parseColumnInt(std::string_view line, std::size_t column) {
  std::size_t i = column;
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < line.size() && isSpace(line[i])) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  std::uint32_t value = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9')
    value = value * 10u + static_cast<std::uint32_t>(line[i++] - '0');
  if (negative) value = 0u - value;
  // Only the low 16 bits are kept, so "40000" comes back as -25536.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFFu));
}

std::string padOrCut(std::string_view line, std::size_t width) {
  std::string out(line.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace palvio::rating
