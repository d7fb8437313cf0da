// The printf-style pieces the text reports and the international table are made of, written
// straight into a string: the reports run to thousands of lines after every round, so they
// are built without a format parser.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace palvio::reports {

// What "%*d" (or "%+*d" when showSign) prints for value: right-aligned in at least `width`
// columns, wider when the number needs it.
void appendNumber(std::string& out, int value, int width, bool showSign = false);

// A text of at most kShortTextSize bytes (a name with its spacing, the end of a game line) kept
// padded, so that the game lines, tens of thousands of them, take each of their parts in one
// copy of a fixed size instead of an append of its own.
inline constexpr std::size_t kShortTextSize = 48;
class ShortText {
 public:
  ShortText() = default;
  explicit ShortText(std::string_view text);  // cut to kShortTextSize
  // Puts the text at `at`, which has kShortTextSize bytes of room; returns its end.
  char* putAt(char* at) const {
    std::memcpy(at, bytes_.data(), kShortTextSize);
    return at + size_;
  }

 private:
  std::array<char, kShortTextSize> bytes_{};
  std::size_t size_ = 0;
};

// Room at the end of `out` for at most `bytes` bytes, written through the pointer returned
// (with ShortText::putAt, whose padding the room has too); closeRoom() then keeps what was
// written up to `end`.
char* openRoom(std::string& out, std::size_t bytes);
void closeRoom(std::string& out, const char* end);

}  // namespace palvio::reports
