// The names the result and standings screens and their printouts show: a ranked entrant's
// name (core::rosterSlotText for a slot's), and a name padded to its field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/tournament_state.h"

namespace palvio::standings {

// The name of a ranked entrant: the player's slot, or in a team tournament the team-name slot.
std::string_view entrantName(const core::TournamentState& state, int entrant, std::size_t width);

// `name` padded with spaces to `width` characters, for screens that overwrite a line in place:
// a shorter name never leaves part of a longer one behind.
std::string paddedName(std::string_view name, std::size_t width);

}  // namespace palvio::standings
