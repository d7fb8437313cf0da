// Round files Turno.NNN: their names and their bytes (docs/file_formats.md).
//
// A round file is the words teamMode and roundRobinMode, the P pairing records of the round
// and, once results are confirmed, one RoundScore per entrant. Parsing takes what the bytes
// hold and no more: a short file gives fewer records, and callers keep their old table
// contents for the rest.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/tournament_state.h"

namespace palvio::core {

// "Turno.000" with the round's digits; hundreds and tens are written only when non-zero, so
// round 7 is Turno.007 and round 105 Turno.105.
std::string roundFileName(int round);

// P: the number of pairing records of a round, entrantCount/2 + ((teamMode*entrantCount)/2)*3.
int roundRecordCount(int entrantCount, TeamMode teamMode);

struct RoundFileContents {
  bool hasHeader = false;  // false when the file is shorter than its 4-byte header
  std::int16_t teamMode = 0;
  std::int16_t roundRobinMode = 0;
  std::vector<PairingRecord> records;  // the whole records present, at most recordCount
  std::vector<RoundScore> scores;  // whole RoundScores after the P records, at most entrantCount

  friend bool operator==(const RoundFileContents&, const RoundFileContents&) = default;
};

// Scores are looked for only where a file of recordCount records would put them.
RoundFileContents parseRoundFile(std::string_view bytes, int recordCount, int entrantCount);

std::string encodeRoundFile(std::int16_t teamMode, std::int16_t roundRobinMode,
                            std::span<const PairingRecord> records,
                            std::span<const RoundScore> scores = {});

}  // namespace palvio::core
