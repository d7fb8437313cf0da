/*
 * Compares entrants by name, extracts their database tags, and stores the forbidden pairs and
 * groups as bytes. The layout is a 4-byte header with the two counts, then the pairs as two full
 * names each, then the tags. parseForbiddenPairs checks the length before every record, so damaged
 * or shortened bytes give a smaller list and no error.
 */
#include "core/forbidden_pairs.h"

#include <algorithm>

#include "core/slot_text.h"

namespace palvio::core {

namespace {

constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kPairSize = 2 * kEntrantNameSize;
constexpr std::size_t kMaxFileSize =
    kHeaderSize + kMaxForbiddenPairs * kPairSize + kMaxForbiddenGroups * kTagSize;

std::string_view trimmedText(const EntrantName& name) {
  std::string_view text = slotText(name, 29);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Folds a-z only; accented letters are compared byte for byte.
char foldAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A count the bytes do not reach is 0, and others are clamped: for pairs, -3 becomes 0 and 900
// becomes 300.
int countWithin(std::string_view bytes, std::size_t offset, int limit) {
  if (bytes.size() < offset + 2) return 0;
  return std::clamp<int>(decodeInt16(bytes.data() + offset), 0, limit);
}

}  // namespace

bool sameEntrantName(const EntrantName& a, const EntrantName& b) {
  return std::ranges::equal(trimmedText(a), trimmedText(b),
                            [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

std::optional<EntrantTag> entrantTag(const EntrantName& name) {
  if (name.text[29] != '\0' || isByeEntry(name)) return std::nullopt;
  EntrantTag tag{};
  std::copy_n(name.text.begin() + 24, kTagSize, tag.begin());
  // NUL counts as blank too, so an unused tag field does not form a group of its own.
  if (std::ranges::all_of(tag, [](char c) { return c == ' ' || c == '\0'; })) return std::nullopt;
  return tag;
}

std::string forbiddenPairsBytes(const ForbiddenPairs& forbidden) {
  std::string bytes;
  appendInt16(bytes, static_cast<std::int16_t>(forbidden.pairs.size()));
  appendInt16(bytes, static_cast<std::int16_t>(forbidden.groups.size()));
  for (const ForbiddenPair& pair : forbidden.pairs)
    for (const EntrantName& name : pair.names) appendEntrantName(bytes, name);
  for (const EntrantTag& tag : forbidden.groups) bytes.append(tag.data(), tag.size());
  return bytes;
}

ForbiddenPairs parseForbiddenPairs(std::string_view bytes) {
  ForbiddenPairs forbidden;
  bytes = bytes.substr(0, kMaxFileSize);
  const int pairCount = countWithin(bytes, 0, kMaxForbiddenPairs);
  const int groupCount = countWithin(bytes, 2, kMaxForbiddenGroups);
  std::size_t offset = kHeaderSize;
  for (int k = 0; k < pairCount && offset + kPairSize <= bytes.size(); ++k) {
    ForbiddenPair pair;
    for (EntrantName& name : pair.names) {
      name = decodeEntrantName(bytes.data() + offset);
      name.text.back() = '\0';
      offset += kEntrantNameSize;
    }
    forbidden.pairs.push_back(pair);
  }
  // The groups follow the pairs the count names, even when fewer of those were whole.
  offset = kHeaderSize + static_cast<std::size_t>(pairCount) * kPairSize;
  // When the bytes end inside the pairs, this offset is already past the end and no group is read.
  for (int k = 0; k < groupCount && offset + kTagSize <= bytes.size(); ++k) {
    EntrantTag tag{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), kTagSize, tag.begin());
    offset += kTagSize;
    // Only groups are checked for repeats; a pair stored twice stays in the list twice.
    if (std::ranges::find(forbidden.groups, tag) == forbidden.groups.end())
      forbidden.groups.push_back(tag);
  }
  return forbidden;
}

ForbiddenPairs readForbiddenPairs(platform::DataDir& files) {
  const platform::ReadResult read = files.readFileHead(kForbiddenPairsFile, kMaxFileSize);
  return read ? parseForbiddenPairs(*read) : ForbiddenPairs{};
}

}  // namespace palvio::core
