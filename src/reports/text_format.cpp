/*
 * Writes numbers and short texts into report strings. Numbers are appended one by one, while game
 * lines are written through a raw pointer between openRoom() and closeRoom().
 */
#include "reports/text_format.h"

#include <algorithm>
#include <charconv>

namespace palvio::reports {

void appendNumber(std::string& out, int value, int width, bool showSign) {
  // The first byte stays free for a '+', put in front of the digits afterwards; zero gets one too.
  char buffer[16];
  char* begin = buffer + 1;
  char* end = std::to_chars(begin, buffer + sizeof buffer, value).ptr;
  if (showSign && value >= 0) *--begin = '+';
  const int length = static_cast<int>(end - begin);
  if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(begin, end);
}

ShortText::ShortText(std::string_view text) : size_(std::min(text.size(), kShortTextSize)) {
  std::copy_n(text.begin(), size_, bytes_.begin());
}

char* openRoom(std::string& out, std::size_t bytes) {
  const std::size_t start = out.size();
  // putAt() copies kShortTextSize bytes even for a short text, so the last one needs this margin.
  out.resize(start + bytes + kShortTextSize);
  return out.data() + start;
}

void closeRoom(std::string& out, const char* end) {
  out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace palvio::reports
