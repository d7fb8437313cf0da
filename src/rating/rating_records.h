// The records of the rating run: one PlayerRecord per player of the tournament, with the games
// of this tournament that count, and the date typed for the run.
//
// A record's name is the first 28 characters of the player's name line in Rating.TXT (NUL
// bytes after them, all NUL while no name line has filled it): characters 0-21 are the key,
// 22 the category letter of a name taken from the database, 24-27 its tag.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rating/player_key.h"

namespace palvio::rating {

inline constexpr int kMaxRatingPlayers = 300;
inline constexpr int kMaxGames = 50;
inline constexpr std::size_t kNameLength = 28;
inline constexpr std::size_t kCategoryColumn = 22;
inline constexpr std::size_t kTagColumn = 24;

// Where the readers of a database line take its numbers from: one column before each field,
// so that a value wider than its field is still read whole.
inline constexpr std::size_t kRatingColumn = 29;
inline constexpr std::size_t kGamesColumn = 35;
inline constexpr std::string_view kDatabaseHeaderStart = "Ultimo Torneo : ";

// Indexed by category number: E newcomer, I unstable, C B A M by rating band, S kept from the
// database (its games never count), P inactive.
inline constexpr std::string_view kCategoryLetters = "EICBAMSP";
enum Category : std::int16_t {
  kNewcomer = 0,
  kUnstable = 1,
  kBandBelow500 = 2,
  kBandBelow900 = 3,
  kBandBelow1200 = 4,
  kBandFrom1200 = 5,
  kLetterS = 6,
};

// Look-ups in Palvio.DBA (the first intake) or in the work file Temp.DBA (every later one).
enum class LookupMode : std::uint8_t { kDatabase, kWork };

// A game as the formulas see it; who the opponent is stays with the parsed report
// (ReportBlocks), so that the table of 300 records × 50 games stays small.
struct OpponentEntry {
  std::int16_t discDiff = 0;        // own discs minus the opponent's
  std::int16_t opponentRating = 0;  // 0 when the opponent is not in the file looked up
};

struct PlayerRecord {
  std::array<char, 30> name{};
  std::int16_t games = 0;  // rated games before this tournament
  std::int16_t rating = 0;
  std::int16_t category = kNewcomer;
  std::int16_t compensation = 0;
  std::int16_t gainedOnScore = 0;
  std::int16_t gameCount = 0;  // entries of `opponents` in use
  std::array<OpponentEntry, kMaxGames> opponents{};

  const OpponentEntry& opponent(int j) const { return opponents[static_cast<std::size_t>(j)]; }
};

struct RatingDate {
  std::int32_t day = 0;
  std::int32_t month = 0;
  std::int32_t year = 0;
};

// The name as C code sees it: up to its first NUL.
inline std::string_view recordName(const PlayerRecord& record) {
  const std::string_view all(record.name.data(), record.name.size());
  return all.substr(0, all.find('\0'));
}
inline std::string_view recordKey(const PlayerRecord& record) {
  return recordName(record).substr(0, kKeyLength);
}
// Characters 24-27 of the name, fewer when the name is shorter.
inline std::string_view recordTag(const PlayerRecord& record) {
  const std::string_view name = recordName(record);
  return name.size() > kTagColumn ? name.substr(kTagColumn, 4) : std::string_view();
}

}  // namespace palvio::rating
