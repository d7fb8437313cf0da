// The name the result and standings screens and their printouts show for a ranked entrant
// (core::rosterSlotText for a slot's).
#pragma once

#include <cstddef>
#include <string_view>

#include "core/tournament_state.h"

namespace palvio::standings {

// The name of a ranked entrant: the player's slot, or in a team tournament the team-name slot.
std::string_view entrantName(const core::Tournament& state, int entrant, std::size_t width);

}  // namespace palvio::standings
