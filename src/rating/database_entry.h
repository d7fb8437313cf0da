// The lines the rating run writes for its players: the WorkEntry of the work file while
// ratings are computed, and the DatabaseEntry of the new database, in its newcomer form
// (letter I, E in the change column) and its usual one (docs/file_formats.md, "Palvio.DBA"
// and "Temp.DBA and DBA.TMP").
#pragma once

#include <string>
#include <string_view>

#include "rating/rating_records.h"

namespace palvio::rating {

// "%s  %4d  %d\r\n" with the record's name, rating and games.
void appendWorkEntry(std::string& out, const PlayerRecord& record);

// The final values of a player of the tournament.
struct FinalEntry {
  std::string_view key;
  char letter;
  std::string_view tag;
  int rating;
  int games;
  int change;
};

// "%s%c %s  %4d  %4d   %+4d    %02ld/%02ld/%ld\r\n".
void appendDatabaseEntry(std::string& out, const FinalEntry& entry, const RatingDate& date);
// "%sI %s  %4d  %4d      E    %02ld/%02ld/%ld\r\n"; entry.letter and entry.change unused.
void appendNewcomerEntry(std::string& out, const FinalEntry& entry, const RatingDate& date);

}  // namespace palvio::rating
