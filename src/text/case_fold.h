// ASCII case, as every reader of names folds it: only 'a' to 'z' and 'A' to 'Z' change, so
// the CP437 letters from 0x80 up (è, É ...) stay as they are and compare as themselves.
#pragma once

namespace palvio::text {

constexpr char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool sameLetterIgnoringCase(char a, char b) {
  return upperAscii(a) == upperAscii(b);
}

}  // namespace palvio::text
