/*
 * Converts text between CP437 bytes and Unicode through two constant tables. Going out, each byte
 * indexes the glyph table directly and its code point is written as UTF-8. Coming in, UTF-8 is
 * decoded by hand and each code point is looked up in stages: ASCII as itself, then an exact glyph
 * match, then the nearest-character table. Whatever finds no byte is dropped, so output can be
 * shorter than the input suggests.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace palvio::platform {

namespace {
constexpr std::array<char32_t, 256> kGlyphs = {
#include "platform/cp437_table.inc"
};

struct NearestByte {
  char32_t ch;
  std::uint8_t byte;
};
constexpr NearestByte kNearest[] = {
#include "platform/cp437_nearest.inc"
};
// Binary search silently misses entries in an unsorted table, so a misplaced line in the include
// stops the build instead.
static_assert(std::is_sorted(std::begin(kNearest), std::end(kNearest),
                             [](const NearestByte& a, const NearestByte& b) {
                               return a.ch < b.ch;
                             }),
              "lookups search the table by code point");

// Reverse table sorted by code point, built once.
const std::array<std::pair<char32_t, std::uint8_t>, 256>& reverseTable() {
  static const auto table = [] {
    std::array<std::pair<char32_t, std::uint8_t>, 256> t{};
    for (int b = 0; b < 256; ++b)
      t[static_cast<std::size_t>(b)] = {kGlyphs[static_cast<std::size_t>(b)],
                                        static_cast<std::uint8_t>(b)};
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

// There is no four-byte branch, so every glyph in the table has to stay below U+10000.
void appendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}
}  // namespace

char32_t cp437ToUnicode(std::uint8_t byte) {
  return kGlyphs[byte];
}

std::optional<std::uint8_t> unicodeToCp437(char32_t ch) {
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  const auto& table = reverseTable();
  // Pairs order by code point, then byte; searching with byte 0 therefore lands on the lowest byte
  // when several share a glyph.
  auto it = std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{ch, 0});
  if (it != table.end() && it->first == ch) return it->second;
  const auto* nearest = std::lower_bound(std::begin(kNearest), std::end(kNearest), ch,
                                         [](const NearestByte& n, char32_t c) { return n.ch < c; });
  if (nearest != std::end(kNearest) && nearest->ch == ch) return nearest->byte;
  return std::nullopt;
}

std::string cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    // For C3 A9 the lead gives extra = 1, the mask 0x3F >> 1 keeps 0x03, and (0x03 << 6) | 0x29 is
    // U+00E9.
    int extra = lead < 0x80         ? 0
                : (lead >> 5) == 6  ? 1
                : (lead >> 4) == 14 ? 2
                : (lead >> 3) == 30 ? 3
                                    : -1;
    // A stray continuation byte or a sequence cut off by the end of the text is passed over one
    // byte at a time.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
      ++i;
      continue;
    }
    char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      ch = (ch << 6) | (next & 0x3F);
    }
    // A broken sequence gives up only its lead byte, so the "A" in "\xC3" "A" is still read.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    // An overlong form ("\xC0\x80" for NUL) is malformed too: it would smuggle in a byte.
    constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || ch < kShortest[extra]) continue;
    if (auto byte = unicodeToCp437(ch)) out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace palvio::platform
