/*
 * Shuffles the entrants on a copy of the state's roster and turns a given roster into the bytes of
 * its file. The clock overload seeds a generator and hands it to the other one, which does the
 * exchanges. The state is never changed here, so a shuffled roster takes effect only through what
 * the caller does with it.
 */
#include "pairing/shuffle.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "core/data_files.h"

namespace palvio::pairing {

namespace {

// The roster slots the entrants occupy, or -1 when the count does not fit the roster.
int rosterSlotsInUse(const core::Tournament& state) {
  const int slots = core::slotCount(state);
  return slots >= 0 && slots <= core::kRosterSlots ? slots : -1;
}

}  // namespace

RandomGenerator seedFromTime(std::int64_t secondsSinceEpoch) {
  // Keeping 16 bits leaves 65536 possible seeds, so times 65536 seconds apart give the same
  // shuffle.
  return RandomGenerator{static_cast<std::uint32_t>(secondsSinceEpoch) & 0xFFFFu};
}

int drawRandom(RandomGenerator& generator) {
  generator.seed = generator.seed * 22695477u + 1u;
  return static_cast<int>((generator.seed >> 16) & 0x7FFFu);
}

RosterSlots shuffledRoster(const core::Tournament& state, RandomGenerator& generator) {
  RosterSlots roster = state.roster;
  // Returns before any draw, so the generator keeps its seed.
  if (rosterSlotsInUse(state) <= 0) return roster;
  const auto width = static_cast<std::uint32_t>(slotsPerEntrant(state));
  const std::uint32_t m = static_cast<std::uint32_t>(
      state.entrantCount - (state.byeMode != core::ByeMode::kNone ? 1 : 0));
  for (std::uint32_t i = 0; i < m; ++i) {
    // Scales the draw to 0 .. m - 1: with m = 10, 16384 gives 5 and the highest draw, 32767, gives
    // 9.
    const std::uint32_t j = static_cast<std::uint32_t>(drawRandom(generator)) * m / 32768u;
    auto first = roster.begin() + static_cast<std::ptrdiff_t>(i * width);
    auto second = roster.begin() + static_cast<std::ptrdiff_t>(j * width);
    std::swap_ranges(first, first + width, second);
  }
  return roster;
}

RosterSlots shuffledRoster(const core::Tournament& state, platform::Clock& clock) {
  RandomGenerator generator = seedFromTime(clock.secondsSinceEpoch());
  return shuffledRoster(state, generator);
}

std::optional<std::string> rosterFileWith(const core::Tournament& state,
                                          const RosterSlots& roster) {
  const int slots = rosterSlotsInUse(state);
  if (slots < 0) return std::nullopt;
  return core::rosterFileBytes(state, std::span(roster).first(static_cast<std::size_t>(slots)));
}

}  // namespace palvio::pairing
