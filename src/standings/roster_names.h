// The roster texts the result and standings screens and their printouts show: a slot's name
// as "%s" prints it, never past its field, and nothing for a slot number outside the roster,
// since the numbers come from round files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/tournament_state.h"

namespace palvio::standings {

// The text of roster slot `slot` up to its NUL, cut to at most `width` characters; empty for a
// slot outside the roster.
std::string_view slotName(const core::TournamentState& state, int slot, std::size_t width);

// The name of a ranked entrant: the player's slot, or in a team tournament the team-name slot.
std::string_view entrantName(const core::TournamentState& state, int entrant, std::size_t width);

// `name` padded with spaces to `width` characters, for screens that overwrite a line in place:
// a shorter name never leaves part of a longer one behind.
std::string paddedName(std::string_view name, std::size_t width);

}  // namespace palvio::standings
