// The random entrant order of a random first round: the roster names are shuffled with the
// program's own 15-bit generator, seeded from the clock, and the roster file is rewritten.
// Only the names move; entrant numbers, standings and ranking keep their places.
#pragma once

#include <optional>
#include <string>

#include <array>
#include <cstdint>

#include "core/tournament_state.h"
#include "platform/clock.h"

namespace palvio::pairing {

// A 32-bit linear congruential generator: each draw sets seed = seed * 22695477 + 1
// (mod 2^32) and returns bits 16 to 30, a value from 0 to 32767.
struct RandomGenerator {
  std::uint32_t seed = 0;
};

// Seeded with the low 16 bits of the time in seconds since 1970.
RandomGenerator seedFromTime(std::int64_t secondsSinceEpoch);
int drawRandom(RandomGenerator& generator);

// The roster slots of a tournament, as the state and the roster file hold them.
using RosterSlots = std::array<core::EntrantName, core::kRosterSlots>;

// The state's roster with, for i = 0 .. m - 1, the names of entrants i and (draw * m) div
// 32768 exchanged, m being the entrants less the bye entry, which keeps its last place. A team
// moves as its whole block of four slots. A field too large for the roster is left as it is.
RosterSlots shuffledRoster(const core::Tournament& state, RandomGenerator& generator);
// The same, seeded from the clock.
RosterSlots shuffledRoster(const core::Tournament& state, platform::Clock& clock);

// Palvio1.Dat holding `roster`: the 70-byte tournament name, then the entrants' slots in order
// (four per team in a team event). nullopt when the entrant count does not fit the roster.
std::optional<std::string> rosterFileWith(const core::Tournament& state, const RosterSlots& roster);

}  // namespace palvio::pairing
