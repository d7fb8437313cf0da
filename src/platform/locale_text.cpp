/*
 * Maps CP437 text byte by byte: ASCII passes unchanged, while 0x82 becomes entry 2 of the table
 * built at construction.
 */
#include "platform/locale_text.h"

namespace palvio::platform {

std::string LocaleText::convert(std::string_view cp437) const {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      out += c;
    else
      out += upperHalf_[byte - 0x80];
  }
  return out;
}

}  // namespace palvio::platform
