#include "rating/player_key.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace palvio::rating {
namespace {

// The rule as written: byte by byte, A-Z folded, the end of a text or a NUL ends it.
bool sameKeyByBytes(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  for (std::size_t i = 0; i < kKeyLength; ++i) {
    const char ca = i < a.size() ? a[i] : '\0';
    const char cb = i < b.size() ? b[i] : '\0';
    if (fold(ca) != fold(cb)) return false;
    if (ca == '\0') return true;
  }
  return true;
}

// Keys that differ in case, after character 22 or after a NUL, in bytes from 0x80 up (never
// folded, though 0xE1 is 'a' + 0x80) and around the letters' edges ('@', '[', '`', '{'), long
// and short.
TEST(PlayerKey, WordAtATimeComparisonAndHashFollowTheByteRule) {
  std::mt19937 random(22);
  using namespace std::string_literals;
  const std::string alphabet = "aAzZ@[`{ \xE1\xC1\x90\x82-0\0"s;
  for (int round = 0; round < 20000; ++round) {
    std::string a;
    const std::size_t size = 18 + random() % 8;
    for (std::size_t i = 0; i < size; ++i) a += alphabet[random() % alphabet.size()];
    std::string b = a;
    for (int changes = static_cast<int>(random() % 3); changes > 0; --changes) {
      char& c = b[random() % b.size()];
      if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 32);
      else if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c + 32);
      else
        c = alphabet[random() % alphabet.size()];
    }
    if (random() % 4 == 0) b.resize(random() % b.size());
    ASSERT_EQ(sameKey(a, b), sameKeyByBytes(a, b)) << a << " / " << b;
    // Keys read from lines never hold a NUL; for them equal keys hash alike.
    const bool lineKeys = a.size() >= kKeyLength && b.size() >= kKeyLength &&
                          a.substr(0, kKeyLength).find('\0') == std::string::npos &&
                          b.substr(0, kKeyLength).find('\0') == std::string::npos;
    if (sameKey(a, b) && lineKeys) {
      ASSERT_EQ(KeyHash{}(a), KeyHash{}(b)) << a << " / " << b;
    }
  }
}

}  // namespace
}  // namespace palvio::rating
