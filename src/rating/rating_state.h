// The state of one rating run, from the date prompt to the new database, handed from stage
// to stage: the records of the tournament's players, the rating report they come from, the
// database and the work file Temp.DBA as the look-ups see them.
//
// The work file is kept in memory: each stage writes every player's current line into it and
// reads the rating report again against it, which is how later stages see the ratings the
// earlier ones produced. It never has to be on disk for that.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rating/database_order.h"
#include "rating/lookup_file.h"
#include "rating/rating_records.h"

namespace palvio::rating {

// How the run searches its files and orders the new database.
struct SearchMethods {
  LookupFactory openLookup = indexedLookupFile;
  DatabaseOrder orderDatabase = orderDatabaseLines;
};

struct RatingState {
  SearchMethods methods;
  RatingDate ratingDate;
  std::string ratingTitle;  // the first line of Rating.TXT, trimmed; the new database's header
  int ratingCount = 0;      // records filled by the last intake
  std::vector<PlayerRecord> ratingTable;      // kMaxRatingPlayers records
  std::string report;                         // the bytes of Rating.TXT
  std::optional<std::string> databaseHeader;  // first line of Palvio.DBA; none without the file
  std::unique_ptr<LookupFile> database;       // Palvio.DBA; null without the file
  std::string workFile;                       // the bytes of Temp.DBA
  std::unique_ptr<LookupFile> work;           // Temp.DBA; null until first written
};

// Rewrites the work file with one WorkEntry per record, in table order.
void writeWorkFile(RatingState& state);
// Makes `bytes` the work file.
void setWorkFile(RatingState& state, std::string bytes);

}  // namespace palvio::rating
