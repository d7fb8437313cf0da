#include "rating/player_key.h"

#include <cstdint>
#include <cstring>

#include "text/case_fold.h"

namespace palvio::rating {

namespace {

// Eight bytes at once: every byte from 'a' to 'z' made upper case, the others left alone
// (bytes from 0x80 up included).
std::uint64_t foldWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t low7 = word & ~kHigh;
  const std::uint64_t fromA = low7 + kOnes * (0x80 - 'a');
  const std::uint64_t pastZ = low7 + kOnes * (0x80 - 'z' - 1);
  const std::uint64_t lower = fromA & ~pastZ & ~word & kHigh;
  return word - (lower >> 2);
}

// The first 22 characters of a key, NUL-padded to 24, folded, as three words.
struct FoldedKey {
  std::uint64_t words[3];
};

FoldedKey foldedKey(std::string_view key) {
  unsigned char bytes[24] = {};
  // A copy of a known length is a few moves, not a call: keys are folded by the million.
  if (key.size() >= kKeyLength)
    std::memcpy(bytes, key.data(), kKeyLength);
  else if (!key.empty())
    std::memcpy(bytes, key.data(), key.size());
  FoldedKey folded;
  for (int i = 0; i < 3; ++i) {
    std::uint64_t word;
    std::memcpy(&word, bytes + 8 * i, 8);
    folded.words[i] = foldWord(word);
  }
  return folded;
}

// Whether one of the 22 characters is a NUL (the two bytes of padding after them are not
// looked at).
bool hasNul(const FoldedKey& key) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  constexpr std::uint64_t kPadding = 0xFFFFull << 48;
  const auto zeroByte = [](std::uint64_t word) { return ((word - kOnes) & ~word & kHigh) != 0; };
  return zeroByte(key.words[0]) || zeroByte(key.words[1]) || zeroByte(key.words[2] | kPadding);
}

bool sameTextByBytes(std::string_view a, std::string_view b, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const char ca = i < a.size() ? a[i] : '\0';
    const char cb = i < b.size() ? b[i] : '\0';
    if (!text::sameLetterIgnoringCase(ca, cb)) return false;
    if (ca == '\0') return true;
  }
  return true;
}

}  // namespace

bool sameText(std::string_view a, std::string_view b, std::size_t length) {
  // Keys are compared by the million: whole keys that agree are settled a word at a time.
  if (length == kKeyLength && a.size() >= kKeyLength && b.size() >= kKeyLength) {
    const FoldedKey x = foldedKey(a);
    const FoldedKey y = foldedKey(b);
    if (x.words[0] == y.words[0] && x.words[1] == y.words[1] && x.words[2] == y.words[2])
      return true;
    // Without a NUL, a difference is a difference; a NUL would end the comparison early.
    if (!hasNul(x) && !hasNul(y)) return false;
  }
  return sameTextByBytes(a, b, length);
}

std::size_t KeyHash::operator()(std::string_view key) const {
  const FoldedKey folded = foldedKey(key);
  std::uint64_t hash = folded.words[0] * 0x9E3779B97F4A7C15ull;
  hash = (hash ^ (hash >> 29) ^ folded.words[1]) * 0xBF58476D1CE4E5B9ull;
  hash = (hash ^ (hash >> 31) ^ folded.words[2]) * 0x94D049BB133111EBull;
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

}  // namespace palvio::rating
