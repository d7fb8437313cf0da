// How the rating run tells players apart: by the first 22 characters of a name, with an
// ordinary ASCII case fold, so two names that differ only in case or only after their 22nd
// character are the same player for every reader.
#pragma once

#include <cstddef>
#include <string_view>

namespace palvio::rating {

inline constexpr std::size_t kKeyLength = 22;

// Compares at most `length` characters ignoring ASCII case, as the C library's strnicmp does
// with NUL-terminated strings: the end of a view counts as a NUL, so a text that ends before
// `length` matches only a text that ends at the same place.
bool sameText(std::string_view a, std::string_view b, std::size_t length);

inline bool sameKey(std::string_view a, std::string_view b) {
  return sameText(a, b, kKeyLength);
}

// Hash and equality of the first 22 characters, case folded, for indexes by key. Both take
// views of at least 22 characters.
struct KeyHash {
  std::size_t operator()(std::string_view key) const;
};
struct KeyEqual {
  bool operator()(std::string_view a, std::string_view b) const { return sameKey(a, b); }
};

}  // namespace palvio::rating
