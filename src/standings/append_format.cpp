/*
 * Formats in two passes, first measuring the text, then writing it at the string's end.
 */
#include "standings/append_format.h"

#include <cstdarg>
#include <cstdio>

namespace palvio::standings {

void appendFormat(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The measuring pass uses up args, so the second needs its own copy.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    const std::size_t start = out.size();
    // One extra byte holds the terminator, cut off afterwards.
    out.resize(start + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, copy);
    out.resize(start + static_cast<std::size_t>(length));
  }
  va_end(copy);
}

}  // namespace palvio::standings
