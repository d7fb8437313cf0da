#include "rating/player_key.h"

namespace palvio::rating {

namespace {

unsigned char foldCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

}  // namespace

bool sameText(std::string_view a, std::string_view b, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const char ca = i < a.size() ? a[i] : '\0';
    const char cb = i < b.size() ? b[i] : '\0';
    if (foldCase(ca) != foldCase(cb)) return false;
    if (ca == '\0') return true;
  }
  return true;
}

std::size_t KeyHash::operator()(std::string_view key) const {
  std::size_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < kKeyLength && i < key.size(); ++i)
    hash = (hash ^ foldCase(key[i])) * 1099511628211ull;
  return hash;
}

}  // namespace palvio::rating
