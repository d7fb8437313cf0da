// The pairings the director has ruled out: pairs of entrants who must not meet, and groups
// (every entrant whose database tag is the given one: a club, a family). Stored in Palvio4.Dat
// (docs/file_formats.md) by the entrants' names, so that they follow the entrants wherever
// their names move in the roster (a random first round, seeding by rating).
//
// Only the Swiss engine honours them; a tournament without the file has none.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "platform/files.h"

namespace palvio::core {

inline constexpr std::string_view kForbiddenPairsFile = "Palvio4.Dat";
inline constexpr int kMaxForbiddenPairs = 300;
inline constexpr int kMaxForbiddenGroups = 50;
inline constexpr std::size_t kTagSize = 4;

using EntrantTag = std::array<char, kTagSize>;

struct ForbiddenPair {
  std::array<EntrantName, 2> names{};

  friend bool operator==(const ForbiddenPair&, const ForbiddenPair&) = default;
};

struct ForbiddenPairs {
  std::vector<ForbiddenPair> pairs;  // at most 300
  std::vector<EntrantTag> groups;    // at most 50, each tag once

  bool empty() const { return pairs.empty() && groups.empty(); }
  friend bool operator==(const ForbiddenPairs&, const ForbiddenPairs&) = default;
};

// The same entrant: the texts up to their NUL, trailing spaces left out, compared with an
// ASCII case fold (a name taken from the database and the same name typed are one entrant).
bool sameEntrantName(const EntrantName& a, const EntrantName& b);

// The tag of a name taken from the player database (byte 29 NUL, not the BYE): its bytes
// 24..27, when they are not all spaces. A typed name has none.
std::optional<EntrantTag> entrantTag(const EntrantName& name);

std::string forbiddenPairsBytes(const ForbiddenPairs& forbidden);
// Whatever the bytes hold: the counts taken within their limits and within the whole records
// present, every name's byte 30 taken as NUL, a tag named twice kept once.
ForbiddenPairs parseForbiddenPairs(std::string_view bytes);
// Nothing when the file is missing or cannot be read.
ForbiddenPairs readForbiddenPairs(platform::DataDir& files);

}  // namespace palvio::core
