#include "rating/database_entry.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace palvio::rating {

namespace {

// printf's "%*d", right-aligned in `width` columns, wider when it must be; with `sign`, "%+*d".
void appendDecimal(std::string& out, long value, std::size_t width, bool sign = false) {
  std::array<char, 24> text;
  char* digits = text.data();
  if (sign && value >= 0) *digits++ = '+';
  const char* end = std::to_chars(digits, text.data() + text.size(), value).ptr;
  const auto length = static_cast<std::size_t>(end - text.data());
  if (length < width) out.append(width - length, ' ');
  out.append(text.data(), length);
}

// "%02ld/%02ld/%ld".
void appendDate(std::string& out, const RatingDate& date) {
  const auto appendTwoDigits = [&](long value) {
    if (value >= 0 && value < 10) out += '0';
    appendDecimal(out, value, 0);
  };
  appendTwoDigits(date.day);
  out += '/';
  appendTwoDigits(date.month);
  out += '/';
  appendDecimal(out, date.year, 0);
}

}  // namespace

void appendWorkEntry(std::string& out, const PlayerRecord& record) {
  // Written once a pass of the newcomers' iteration for every player: no printf here.
  out += recordName(record);
  out += "  ";
  appendDecimal(out, record.rating, 4);
  out += "  ";
  appendDecimal(out, record.games, 0);
  out += "\r\n";
}

// The entries are written for every player of the tournament: no printf here either.
void appendDatabaseEntry(std::string& out, const FinalEntry& entry, const RatingDate& date) {
  out += entry.key;
  out += entry.letter;
  out += ' ';
  out += entry.tag;
  out += "  ";
  appendDecimal(out, entry.rating, 4);
  out += "  ";
  appendDecimal(out, entry.games, 4);
  out += "   ";
  appendDecimal(out, entry.change, 4, true);
  out += "    ";
  appendDate(out, date);
  out += "\r\n";
}

void appendNewcomerEntry(std::string& out, const FinalEntry& entry, const RatingDate& date) {
  out += entry.key;
  out += "I ";
  out += entry.tag;
  out += "  ";
  appendDecimal(out, entry.rating, 4);
  out += "  ";
  appendDecimal(out, entry.games, 4);
  out += "      E    ";
  appendDate(out, date);
  out += "\r\n";
}

}  // namespace palvio::rating
