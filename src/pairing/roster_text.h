// The text of a roster slot as the pairing screens show and print it: the bytes up to the
// slot's NUL, never past its 31 bytes, so a damaged name read from disk still ends inside
// its field.
#pragma once

#include <string_view>

#include "core/tournament_state.h"

namespace palvio::pairing {

// Empty for a slot outside the roster.
std::string_view rosterText(const core::TournamentState& state, int slot);

}  // namespace palvio::pairing
