// Palvio6.Dat: the number of entrants of each round played before the field last grew. A late
// entry adds entrants at the end of the list between rounds; the rounds already on file keep
// the records and the RoundScores of the field they were played by, so each is read with its
// own count. The file is there only once the field has grown (docs/file_formats.md).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/tournament_state.h"

namespace palvio::core {

inline constexpr std::string_view kRoundFieldsFile = "Palvio6.Dat";

// One little-endian word per round, from round 1.
std::string roundFieldsBytes(std::span<const std::int16_t> fields);

// The words of Palvio6.Dat, at most 999 (a last odd byte is ignored). A count the tables of
// `tournament` could not hold, below 2 or odd, stands for the whole field: it names nothing
// the round file could be read by.
std::vector<std::int16_t> parseRoundFields(std::string_view bytes, const Tournament& tournament);

// The fields after a late entry following round `lastRound`: every round up to it played by
// the field before the entry (the tournament's roundFields name no round after it).
std::vector<std::int16_t> fieldsBeforeLateEntry(const Tournament& tournament, int lastRound);

}  // namespace palvio::core
