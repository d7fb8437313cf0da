// The text of a roster slot as every screen, printout, report and page shows it: the bytes up
// to the slot's NUL, never past byte 29 (byte 30 is the slot's terminator), so a damaged name
// read from disk still ends inside its field.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/records.h"
#include "core/tournament_state.h"

namespace palvio::core {

// Cut to at most `width` characters.
std::string_view slotText(const EntrantName& name, std::size_t width = 30);

// The text of roster slot `slot`, cut to at most `width` characters; empty for a slot outside
// the roster, since the numbers come from round files.
std::string_view rosterSlotText(const Tournament& state, int slot, std::size_t width = 30);

}  // namespace palvio::core
