/*
 * Compares two texts one character at a time, stopping at the first difference, a shared NUL or
 * the length limit.
 */
#include "rating/player_key.h"

#include "text/case_fold.h"

namespace palvio::rating {

bool sameText(std::string_view a, std::string_view b, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const char ca = i < a.size() ? a[i] : '\0';
    const char cb = i < b.size() ? b[i] : '\0';
    if (!text::sameLetterIgnoringCase(ca, cb)) return false;
    if (ca == '\0') return true;
  }
  return true;
}

}  // namespace palvio::rating
