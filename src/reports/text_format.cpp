#include "reports/text_format.h"

#include <charconv>

namespace palvio::reports {

void appendNumber(std::string& out, int value, int width, bool showSign) {
  char buffer[16];
  char* begin = buffer + 1;
  char* end = std::to_chars(begin, buffer + sizeof buffer, value).ptr;
  if (showSign && value >= 0) *--begin = '+';
  const int length = static_cast<int>(end - begin);
  if (length < width) out.append(static_cast<std::size_t>(width - length), ' ');
  out.append(begin, end);
}

}  // namespace palvio::reports
