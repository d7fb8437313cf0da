#include "rating/database_entry.h"

#include <algorithm>
#include <array>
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

void appendWorkEntry(std::string& out, const PlayerRecord& record) {
  NumberBuffer numbers;
  const int length = std::snprintf(numbers.data(), numbers.size(), "  %4d  %d\r\n",
                                   static_cast<int>(record.rating), static_cast<int>(record.games));
  out += recordName(record);
  out += printed(numbers, length);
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
