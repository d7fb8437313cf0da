/*
 * Checks the conversion between code page 437 bytes and Unicode in both directions, for single
 * characters and for UTF-8 text. Bytes are turned into drawable glyphs, control bytes included. On
 * the way back, a character the code page lacks becomes its nearest letter or mark if it has one
 * and is otherwise dropped, as are malformed sequences. The system's iconv serves as an
 * independent reference for the printable range.
 */
#include "platform/cp437.h"

#include <iconv.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace palvio::platform {
namespace {

TEST(Cp437, ItalianLettersDegreeSignAndBoxCharactersRoundTrip) {
  struct Case {
    std::uint8_t byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0x8A, "è"}, {0x85, "à"}, {0x97, "ù"}, {0x95, "ò"}, {0x8D, "ì"}, {0x82, "é"},
      {0xF8, "°"}, {0xC9, "╔"}, {0xBB, "╗"}, {0xC8, "╚"}, {0xBC, "╝"}, {0xCD, "═"},
      {0xBA, "║"}, {0xB0, "░"}, {0xDB, "█"}, {0xFE, "■"}, {'A', "A"},  {0x7E, "~"},
  };
  for (const Case& c : cases) {
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(cp437ToUtf8(byte), c.utf8) << int{c.byte};
    EXPECT_EQ(utf8ToCp437(c.utf8), byte) << c.utf8;
  }
  EXPECT_EQ(utf8ToCp437("Città già più"), "Citt\x85 gi\x85 pi\x97");
  EXPECT_EQ(cp437ToUtf8("perch\x82 20\xf8"), "perché 20°");
}

TEST(Cp437, ControlBytesDrawAsGlyphsNeverAsControls) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x01, U'☺'}, {0x07, U'•'}, {0x08, U'◘'}, {0x0A, U'◙'}, {0x0D, U'♪'},
      {0x1B, U'←'}, {0x1F, U'▼'}, {0x7F, U'⌂'}, {0x00, U' '}, {0xFF, U' '},
  };
  for (const Case& c : cases) EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << int{c.byte};
  // Over the full range no byte may yield a control character: nothing below the space, and
  // nothing from DEL through 0x9F.
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph, U' ') << byte;
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << byte;
  }
}

TEST(Cp437, EveryByteButTheTwoBlanksComesBackFromItsGlyph) {
  // 0x00 and 0xFF are left out because both draw as a blank, which converts back to 0x20.
  for (int byte = 1; byte < 0xFF; ++byte) {
    auto back = unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
}

// The glyphs of the printable bytes are the standard code page, as iconv knows it.
TEST(Cp437, PrintableBytesMatchTheStandardCodePage) {
  // Naming the byte order keeps iconv from writing a byte order mark first, so four bytes hold the
  // whole result.
  iconv_t converter = iconv_open("UTF-32LE", "IBM437");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no IBM437";
  // The control bytes, 0x7F and 0xFF are skipped: for them the table deliberately differs, giving
  // a house for DEL and a plain space for the no-break space.
  for (int byte = 0x20; byte < 0xFF; ++byte) {
    if (byte == 0x7F) continue;
    char in = static_cast<char>(byte);
    std::array<unsigned char, 4> out{};
    // iconv advances the pointers and lowers the counts, so they are set up afresh for each byte.
    char* inPointer = &in;
    char* outPointer = reinterpret_cast<char*>(out.data());
    std::size_t inLeft = 1;
    std::size_t outLeft = out.size();
    ASSERT_NE(iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft), static_cast<size_t>(-1))
        << byte;
    // The lowest byte comes first. The array is unsigned so that bytes from 0x80 up do not extend
    // their sign into the sum.
    const char32_t expected = char32_t{out[0]} | (char32_t{out[1]} << 8) |
                              (char32_t{out[2]} << 16) | (char32_t{out[3]} << 24);
    EXPECT_EQ(cp437ToUnicode(static_cast<std::uint8_t>(byte)), expected) << byte;
  }
  iconv_close(converter);
}

// A byte can be reached from two characters: the typed Esc and the glyph '←' both give 0x1B.
TEST(Cp437, TypedControlCharactersAreKeysNotGlyphs) {
  for (char32_t ch : {U'\0', U'\b', U'\r', U'\x19', U'\x1b', U'\x7f'})
    EXPECT_EQ(unicodeToCp437(ch), static_cast<std::uint8_t>(ch)) << static_cast<int>(ch);
}

// What the director types on a keyboard with letters the code page lacks.
TEST(Cp437, ALetterTheCodePageLacksIsTypedAsItsNearestOne) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  // The nearest letter may keep an accent: "Ǟ" loses only its macron and becomes Ä (0x8E), "ờ"
  // loses its horn and becomes ò (0x95).
  const Case cases[] = {
      {"È", "E"}, {"À", "A"}, {"Ì", "I"}, {"Ò", "O"}, {"Ù", "U"},  {"Á", "A"},    {"Ê", "E"},
      {"Õ", "O"}, {"Ý", "Y"}, {"ã", "a"}, {"ý", "y"}, {"Ø", "O"},  {"ø", "o"},    {"Ł", "L"},
      {"đ", "d"}, {"Š", "S"}, {"č", "c"}, {"ő", "o"}, {"ž", "z"},  {"Ǟ", "\x8E"}, {"ờ", "\x95"},
      {"–", "-"}, {"—", "-"}, {"‘", "'"}, {"’", "'"}, {"“", "\""}, {"”", "\""},   {"„", "\""},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ToCp437(c.utf8), c.cp437) << c.utf8;
  // A letter the code page has stays itself, accent and all.
  EXPECT_EQ(utf8ToCp437("ÉÄÖÜÇÑéèàìòù"), "\x90\x8E\x99\x9A\x80\xA5\x82\x8A\x85\x8D\x95\x97");
  EXPECT_EQ(utf8ToCp437("Èrcole d’Àgata – “Tutù”"), "Ercole d'Agata - \"Tut\x97\"");
}

TEST(Cp437, CharactersTheCodePageLacksAreDropped) {
  // The last value lies just beyond the Unicode range and must be refused like the others.
  for (char32_t ch : {U'€', U'漢', U'😀', U'\u00A0', U'\uFFFD', char32_t{0x110000}})
    EXPECT_FALSE(unicodeToCp437(ch).has_value()) << static_cast<unsigned>(ch);
  EXPECT_EQ(utf8ToCp437("a€b漢c😀d"), "abcd");
}

TEST(Cp437, MalformedUtf8IsDroppedAndTheRestKept) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp437;
  };
  // The literals are split because a hex escape takes in any hex digit that follows, and "b" is
  // one. A broken sequence must not swallow the next character, so the "b" after a lone 0xC3
  // survives. Overlong forms are dropped, not decoded: 0xC1 0x81 would otherwise turn into "A".
  const Case cases[] = {
      {"lone continuation byte",
       "a\x80"
       "b",
       "ab"},
      {"invalid lead byte",
       "a\xff"
       "b",
       "ab"},
      {"two-byte character cut at the end", "ab\xc3", "ab"},
      {"three-byte character cut at the end", "ab\xe2\x95", "ab"},
      {"lead byte followed by ASCII",
       "a\xc3"
       "b",
       "ab"},
      {"overlong NUL",
       "a\xc0\x80"
       "b",
       "ab"},
      {"overlong letter",
       "a\xc1\x81"
       "b",
       "ab"},
      {"overlong three-byte letter",
       "a\xe0\x81\x81"
       "b",
       "ab"},
      {"encoded surrogate",
       "a\xed\xa0\x80"
       "b",
       "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ToCp437(c.utf8), c.cp437) << c.name;
}

}  // namespace
}  // namespace palvio::platform
