#include "text/text_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace palvio::text {

namespace {

// The first byte from `i` on below the space, or the end of the bytes: eight bytes at a time,
// since a database of a million lines is read through byte by byte otherwise.
std::size_t firstControlByte(std::string_view bytes, std::size_t i) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    // A high bit set for some byte below 0x20 (bytes from 0x80 up never count); the lowest
    // such byte is found exactly, later ones may be false alarms.
    const std::uint64_t below = (word - 0x20 * kOnes) & ~word & kHighs;
    if (below == 0) continue;
    // The lowest byte is the first one in memory on a little-endian machine; elsewhere the
    // bytes are looked at one by one from here.
    if constexpr (std::endian::native == std::endian::little)
      return i + static_cast<std::size_t>(std::countr_zero(below) / 8);
    break;
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x20) ++i;
  return i;
}

}  // namespace

std::string_view TextReader::readLine(std::size_t max, std::string& scratch) {
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes_[i]); };
  std::size_t i = position_;
  while (i < bytes_.size() && byteAt(i) < 0x20 && byteAt(i) != '\t') ++i;
  const std::size_t start = i;
  i = firstControlByte(bytes_, i);
  bool plain = true;  // no TAB or other control byte to turn or drop
  while (i < bytes_.size() && byteAt(i) != '\r' && byteAt(i) != '\n') {
    if (byteAt(i) < 0x20) plain = false;
    ++i;
  }
  std::string_view line = bytes_.substr(start, std::min(i - start, max));
  if (!plain) {
    scratch.clear();
    for (std::size_t j = start; j < i && scratch.size() < max; ++j) {
      const unsigned char c = byteAt(j) == '\t' ? ' ' : byteAt(j);
      if (c >= 0x20) scratch.push_back(static_cast<char>(c));
    }
    line = scratch;
  }
  // The byte that ended the line is consumed; meeting the end of the bytes instead is the
  // end of the file.
  if (i < bytes_.size()) {
    position_ = i + 1;
  } else {
    position_ = i;
    endOfFile_ = true;
  }
  return line;
}

std::string readTextLine(TextReader& reader, std::size_t max) {
  std::string scratch;
  return std::string(reader.readLine(max, scratch));
}

std::vector<std::string> readTextLines(std::string_view bytes, std::size_t max) {
  std::vector<std::string> lines;
  TextReader reader(bytes);
  while (!reader.endOfFile()) {
    std::string line = readTextLine(reader, max);
    // Only the read at the end of the file comes back empty.
    if (line.empty()) break;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string padOrCut(std::string_view line, std::size_t width) {
  std::string out(line.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string padTo(std::string_view line, std::size_t width) {
  std::string out(line);
  if (out.size() < width) out.resize(width, ' ');
  return out;
}

}  // namespace palvio::text
