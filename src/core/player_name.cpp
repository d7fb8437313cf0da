/*
 * Sets how wide a name may be typed in a slot, and blanks what runs past a player name's width
 * unless it has the database's form.
 */
#include "core/player_name.h"

#include <algorithm>

namespace palvio::core {

namespace {

// The letters the player database writes in a name's character 22.
constexpr std::string_view kDatabaseLetters = "ICBAMSP";

bool isFromDatabase(std::string_view text) {
  // The size test comes first so that indexes 22 and 23 both lie inside the text.
  return text.size() > kPlayerNameWidth + 1 &&
         kDatabaseLetters.find(text[kPlayerNameWidth]) != std::string_view::npos &&
         text[kPlayerNameWidth + 1] == ' ';
}

}  // namespace

std::size_t typedNameWidth(const TournamentState& state, int slot) {
  const bool teamName = state.teamMode == TeamMode::kTeams && slot % kSlotsPerTeam == 0;
  return teamName ? kSlotTextWidth : kPlayerNameWidth;
}

std::string ratedNameText(std::string_view text) {
  std::string name(text);
  const std::string_view beyond =
      text.size() > kPlayerNameWidth ? text.substr(kPlayerNameWidth) : std::string_view();
  if (beyond.find_first_not_of(' ') == std::string_view::npos || isFromDatabase(text)) return name;
  std::size_t cut = kPlayerNameWidth;
  // A space at index 22 means the last word ends within the width. Otherwise a word straddles it
  // and goes whole: with the last space at 17, all from 17 on is blanked.
  if (text[kPlayerNameWidth] != ' ') {
    const std::size_t space = text.substr(0, kPlayerNameWidth).find_last_of(' ');
    // A cut at a leading space would blank the whole name.
    if (space != std::string_view::npos && space > 0) cut = space;
  }
  std::fill(name.begin() + static_cast<std::ptrdiff_t>(cut), name.end(), ' ');
  return name;
}

}  // namespace palvio::core
