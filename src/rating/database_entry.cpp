#include "rating/database_entry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace palvio::rating {

namespace {

// Room for the widest numbers a 16-bit field and a 32-bit date can print.
using NumberBuffer = std::array<char, 80>;

std::string_view printed(const NumberBuffer& buffer, int length) {
  const auto size = length > 0 ? static_cast<std::size_t>(length) : 0;
  return std::string_view(buffer.data(), std::min(size, buffer.size() - 1));
}

}  // namespace

// "%*d": right-aligned in `width` columns, wider when it must be.
void appendDecimal(std::string& out, int value, std::size_t width) {
  std::array<char, 16> digits;
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto length = static_cast<std::size_t>(end - digits.data());
  if (length < width) out.append(width - length, ' ');
  out.append(digits.data(), length);
}

void appendWorkEntry(std::string& out, const PlayerRecord& record) {
  // Written once a pass of the newcomers' iteration for every player: no printf here.
  out += recordName(record);
  out += "  ";
  appendDecimal(out, record.rating, 4);
  out += "  ";
  appendDecimal(out, record.games, 0);
  out += "\r\n";
}

void appendDatabaseEntry(std::string& out, const FinalEntry& entry, const RatingDate& date) {
  NumberBuffer numbers;
  const int length =
      std::snprintf(numbers.data(), numbers.size(), "  %4d  %4d   %+4d    %02ld/%02ld/%ld\r\n",
                    entry.rating, entry.games, entry.change, static_cast<long>(date.day),
                    static_cast<long>(date.month), static_cast<long>(date.year));
  out += entry.key;
  out += entry.letter;
  out += ' ';
  out += entry.tag;
  out += printed(numbers, length);
}

void appendNewcomerEntry(std::string& out, const FinalEntry& entry, const RatingDate& date) {
  NumberBuffer numbers;
  const int length =
      std::snprintf(numbers.data(), numbers.size(), "  %4d  %4d      E    %02ld/%02ld/%ld\r\n",
                    entry.rating, entry.games, static_cast<long>(date.day),
                    static_cast<long>(date.month), static_cast<long>(date.year));
  out += entry.key;
  out += "I ";
  out += entry.tag;
  out += printed(numbers, length);
}

}  // namespace palvio::rating
