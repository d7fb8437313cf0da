// The known names the entry screen offers while a name is typed: the player lines of the
// player database Palvio.DBA, loaded once at start-up into the session's name list, with the
// rating each line gives (seeding the entrant list reads them).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/tournament_state.h"

namespace palvio::registration {

inline constexpr std::string_view kPlayerDatabaseFile = "Palvio.DBA";

struct NameList {
  std::array<core::EntrantName, core::kNameSlots> nameDatabase{};
  // ratings[i]: the rating column of the line that gave nameDatabase[i] (0 when it has none).
  std::array<std::int16_t, core::kNameSlots> ratings{};
  std::int16_t nameCount = 0;
};

// The list from the first bytes of the database, `head` (the whole file when `whole`): after
// the header line, every line up to the 2,000th gives one name, its first 28 characters (zero
// bytes where the line is shorter) with bytes 1..28 below '!' made spaces, then a NUL, and its
// rating read as the rating run reads it (the integer from column 29). A file that ends with a
// line break gives one more, empty, name, which matches nothing. False, nameCount untouched,
// when the head ends inside the lines the names need: more of the file must be read.
bool takeNames(NameList& list, std::string_view head, bool whole);

}  // namespace palvio::registration
