// One round as its file Turno.NNN holds it, read once: the mode words of its header, its
// pairing records (the games; in a team round the matches, then their boards) and, once its
// results are confirmed, one RoundScore per entrant.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/game_result.h"
#include "core/records.h"

namespace palvio::core {

struct RoundOnFile {
  bool readable = true;    // false: the file is there but could not be read (nothing else holds)
  bool hasHeader = false;  // false when the file is shorter than its 4-byte header
  std::int16_t teamMode = 0;
  std::int16_t roundRobinMode = 0;
  // The entrants of the field the round was played by, and how many records a whole file of
  // it holds: that field's P.
  int entrantCount = 0;
  int recordCount = 0;
  // The index of the record whose score says whether the round has its results: the first
  // game (the first board after the matches of a team round).
  int decidingRecord = 0;
  std::vector<PairingRecord> records;  // the whole records present, at most recordCount
  std::vector<RoundScore> scores;      // the RoundScores present after a whole set of records

  // Whether result entry has stored the round's results. The deciding record stands for the
  // whole round, since a round is never stored with some results missing; a file too short
  // to hold that record has none.
  bool resultsConfirmed() const;
  GameResult result(std::size_t record) const { return decodeGameResult(records[record]); }
  // The games (the matches of a team round): entrantCount / 2.
  int pairCount() const { return entrantCount / 2; }
  // The first `count` records, or as many as there are.
  std::span<const PairingRecord> firstRecords(std::size_t count) const;

  // Member by member, the records and scores compared as the bytes they are (records without
  // padding): the site compares every round at each refresh.
  friend bool operator==(const RoundOnFile& a, const RoundOnFile& b);
};
// A member added must be compared too.
static_assert(sizeof(RoundOnFile) == 24 + 2 * sizeof(std::vector<PairingRecord>));

}  // namespace palvio::core
