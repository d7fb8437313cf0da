// Code page 437, the character set of every text on screen and in every file.
//
// Bytes stay CP437 inside the program; these conversions are used only at the terminal edge.
// Bytes 0x01-0x1F and 0x7F map to the IBM graphic glyphs, so a control byte read from a file
// never reaches the terminal as a control byte; 0x00 and 0xFF show as a space.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace palvio::platform {

// The glyph a CP437 byte draws as.
char32_t cp437ToUnicode(std::uint8_t byte);

// The CP437 byte of a typed character. A character CP437 lacks becomes its nearest CP437
// character: a Latin letter keeps what marks CP437 has a form for ("È" -> "E", "Ǟ" -> "Ä"),
// dashes become "-", curly quotes straight ones; nullopt when there is nothing near (a euro
// sign, a CJK ideograph). Control characters below 0x20 map to themselves (they are keys,
// not glyphs).
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

std::string cp437ToUtf8(std::string_view bytes);
// Each character as unicodeToCp437 gives it; characters with no CP437 byte, and malformed
// UTF-8, are dropped.
std::string utf8ToCp437(std::string_view utf8);

}  // namespace palvio::platform
