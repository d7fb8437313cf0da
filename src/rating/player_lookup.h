// What the rating run learns about a player from the file it looks in: games, rating and
// category of a player of the tournament, and the rating of an opponent.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "rating/lookup_file.h"
#include "rating/rating_records.h"

namespace palvio::rating {

struct PlayerValues {
  std::int16_t games = 0;
  std::int16_t rating = 0;
  std::int16_t category = kNewcomer;
};

// The values of the first line (after the header) whose key matches; all 0 when none does or
// `file` is null (the file is missing). In database mode a player found has at least 1 game,
// and a player with 1 game whose letter is M, A, B or C is taken with 16.
PlayerValues lookupPlayer(LookupFile* file, std::string_view key, LookupMode mode);
// The same values from the line found (padded to 30 characters), or from none.
PlayerValues playerValues(std::optional<std::string_view> line, LookupMode mode);

// The rating of the first line, header included, whose key matches; 0 when none does.
std::int16_t lookupRating(LookupFile* file, std::string_view key);

}  // namespace palvio::rating
