// The known names the entry screen offers while a name is typed: the player lines of the
// player database Palvio.DBA, loaded once at start-up into the state's name list.
#pragma once

#include <string_view>

#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::registration {

inline constexpr std::string_view kPlayerDatabaseFile = "Palvio.DBA";

// Fills nameDatabase and nameCount: after the header line, every line up to the 2,000th gives
// one name, its first 28 characters (zero bytes where the line is shorter) with bytes 1..28
// below '!' made spaces, then a NUL. A file that ends with a line break gives one more, empty,
// name, which matches nothing. A missing database gives an empty list.
void loadNameDatabase(core::TournamentState& state, platform::DataDir& files);

}  // namespace palvio::registration
