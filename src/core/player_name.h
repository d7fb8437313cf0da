// A player's name as the rating run reads it from a roster slot: the 22 characters the player
// database keys a player by, then, for a name taken from the database, the category letter
// (character 22) and the tag (characters 24-27).
//
// The entry list holds a typed name to its 22 characters, so a typed name never reaches the
// category's column. A name stored longer (by an older version, or by hand) would: its 23rd
// character would be read as the category, an S leaving the player's games out of every
// rating. Such a name is cut at a word where the rating report is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/tournament_state.h"

namespace palvio::core {

inline constexpr std::size_t kPlayerNameWidth = 22;
inline constexpr std::size_t kSlotTextWidth = 29;  // the characters of a roster slot's text

// The characters a roster slot's text may be typed with: a player's name its 22, a team's name
// (never rated) the whole row.
std::size_t typedNameWidth(const TournamentState& state, int slot);

// `text` as a player's name for the rating report. A name that ends within its 22 characters,
// or that is followed by a category letter and a space (a name from the database), is kept as
// it is; a longer one is cut after its last whole word within the 22 (after the 22 when its
// first word is longer), and padded with spaces to its length.
std::string ratedNameText(std::string_view text);

}  // namespace palvio::core
