/*
 * Names round files and converts between their bytes and their records and scores. Parsing works
 * forward with one offset: header, pairing records, then scores, each stage taking only whole
 * items that are present. Encoding writes the same order, so a complete file parsed with its right
 * counts gives back what was encoded.
 */
#include "core/round_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace palvio::core {

std::string roundFileName(int round) {
  std::string name = "Turno.000";
  int rest = round;
  if (rest / 100 != 0) {
    // The remainder keeps this to one digit. Round 105 puts '1' here and leaves 5, so the tens
    // keep their '0'.
    name[6] = static_cast<char>('0' + rest / 100 % 10);
    rest %= 100;
  }
  if (rest / 10 != 0) {
    name[7] = static_cast<char>('0' + rest / 10);
    rest %= 10;
  }
  name[8] = static_cast<char>('0' + rest);
  return name;
}

int roundRecordCount(int entrantCount, TeamMode teamMode) {
  const int teams = teamMode == TeamMode::kTeams ? 1 : 0;
  // Both halves round down, so an odd entrant adds no record. Ten teams give 5 + 5 * 3 = 20
  // records; seven single players give 3.
  return entrantCount / 2 + ((teams * entrantCount) / 2) * 3;
}

RoundFileContents parseRoundFile(std::string_view bytes, int recordCount, int entrantCount) {
  RoundFileContents contents;
  if (bytes.size() < 4) return contents;
  contents.hasHeader = true;
  contents.teamMode = decodeInt16(bytes.data());
  contents.roundRobinMode = decodeInt16(bytes.data() + 2);
  std::size_t offset = 4;
  // A negative recordCount counts as 0, and a record cut off at the end is dropped: 29 bytes leave
  // 25 after the header, so at most 2 records.
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(recordCount, 0)),
                                     (bytes.size() - offset) / kPairingRecordSize);
  contents.records.resize(count);
  // A record is laid out in memory as in the file (two little-endian words, six bytes, no
  // padding): where words are little-endian too, a round of hundreds of games is one copy.
  static_assert(sizeof(PairingRecord) == kPairingRecordSize);
  if constexpr (std::endian::native == std::endian::little) {
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (count != 0)
      std::memcpy(contents.records.data(), bytes.data() + offset, count * kPairingRecordSize);
  } else {
    for (std::size_t i = 0; i < count; ++i)
      contents.records[i] = decodePairingRecord(bytes.data() + offset + i * kPairingRecordSize);
  }
  offset += count * kPairingRecordSize;
  // With records missing, the bytes left are the start of a cut-off record and must not be read as
  // scores.
  if (recordCount < 0 || contents.records.size() < static_cast<std::size_t>(recordCount))
    return contents;
  for (int i = 0; i < entrantCount && offset + kRoundScoreSize <= bytes.size(); ++i) {
    contents.scores.push_back(decodeRoundScore(bytes.data() + offset));
    offset += kRoundScoreSize;
  }
  return contents;
}

std::string encodeRoundFile(std::int16_t teamMode, std::int16_t roundRobinMode,
                            std::span<const PairingRecord> records,
                            std::span<const RoundScore> scores) {
  std::string out;
  out.reserve(4 + records.size() * kPairingRecordSize + scores.size() * kRoundScoreSize);
  appendInt16(out, teamMode);
  appendInt16(out, roundRobinMode);
  for (const auto& record : records) appendPairingRecord(out, record);
  for (const auto& score : scores) appendRoundScore(out, score);
  return out;
}

}  // namespace palvio::core
