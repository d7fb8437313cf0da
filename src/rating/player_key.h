// How the rating run tells players apart: by the first 22 characters of a name, with an
// ordinary ASCII case fold, so two names that differ only in case or only after their 22nd
// character are the same player for every reader.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace palvio::rating {

inline constexpr std::size_t kKeyLength = 22;

// Compares at most `length` characters ignoring ASCII case, as the C library's strnicmp does
// with NUL-terminated strings: the end of a view counts as a NUL, so a text that ends before
// `length` matches only a text that ends at the same place.
bool sameText(std::string_view a, std::string_view b, std::size_t length);

namespace key_words {

// The 22 characters of a whole key as three words, every byte from 'a' to 'z' made upper case
// (bytes from 0x80 up left alone), the two bytes past them zero: keys are compared and hashed
// by the million, so a whole key is read a word at a time, in place.
struct Folded {
  std::uint64_t words[3];
  bool operator==(const Folded&) const = default;
};

inline std::uint64_t foldWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t low7 = word & ~kHigh;
  const std::uint64_t fromA = low7 + kOnes * (0x80 - 'a');
  const std::uint64_t pastZ = low7 + kOnes * (0x80 - 'z' - 1);
  const std::uint64_t lower = fromA & ~pastZ & ~word & kHigh;
  return word - (lower >> 2);
}

// Only for a view of at least 22 characters.
inline Folded foldWhole(const char* key) {
  std::uint64_t words[3];
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&words[0], key, 8);
    std::memcpy(&words[1], key + 8, 8);
    // Characters 14-21, shifted so that 16-21 stay with zeros above them.
    std::memcpy(&words[2], key + 14, 8);
    words[2] >>= 16;
  } else {
    unsigned char bytes[24] = {};
    std::memcpy(bytes, key, kKeyLength);
    std::memcpy(words, bytes, sizeof words);
  }
  return {{foldWord(words[0]), foldWord(words[1]), foldWord(words[2])}};
}

inline bool hasNul(const Folded& key) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  // The two bytes past the 22 characters are not looked at.
  const std::uint64_t padding =
      std::endian::native == std::endian::little ? 0xFFFFull << 48 : 0xFFFFull;
  const auto zeroByte = [](std::uint64_t word) { return ((word - kOnes) & ~word & kHigh) != 0; };
  return zeroByte(key.words[0]) || zeroByte(key.words[1]) || zeroByte(key.words[2] | padding);
}

inline std::size_t hash(const Folded& folded) {
  std::uint64_t hash = folded.words[0] * 0x9E3779B97F4A7C15ull;
  hash = (hash ^ (hash >> 29) ^ folded.words[1]) * 0xBF58476D1CE4E5B9ull;
  hash = (hash ^ (hash >> 31) ^ folded.words[2]) * 0x94D049BB133111EBull;
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

}  // namespace key_words

inline bool sameKey(std::string_view a, std::string_view b) {
  if (a.size() >= kKeyLength && b.size() >= kKeyLength) {
    const key_words::Folded x = key_words::foldWhole(a.data());
    const key_words::Folded y = key_words::foldWhole(b.data());
    if (x == y) return true;
    // Without a NUL, a difference is a difference; a NUL would end the comparison early.
    if (!key_words::hasNul(x) && !key_words::hasNul(y)) return false;
  }
  return sameText(a, b, kKeyLength);
}

// Hash and equality of the first 22 characters, case folded, for indexes by key; a shorter
// key hashes as if NUL-padded.
struct KeyHash {
  std::size_t operator()(std::string_view key) const {
    if (key.size() >= kKeyLength) return key_words::hash(key_words::foldWhole(key.data()));
    char padded[kKeyLength] = {};
    if (!key.empty()) std::memcpy(padded, key.data(), key.size());
    return key_words::hash(key_words::foldWhole(padded));
  }
};
// 32 bits of the hash, what the run's indexes keep beside a key to tell nearly every two keys
// apart without their characters.
inline std::uint32_t keyHash32(std::string_view key) {
  return static_cast<std::uint32_t>(KeyHash{}(key));
}
struct KeyEqual {
  bool operator()(std::string_view a, std::string_view b) const { return sameKey(a, b); }
};

}  // namespace palvio::rating
