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
#include "rating/rating_history.h"
#include "rating/rating_records.h"
#include "rating/report_blocks.h"
#include "rating/work_records.h"

namespace palvio::rating {

// How the run searches its files and orders the new database.
struct SearchMethods {
  LookupFactory openLookup = indexedLookupFile;
  DatabaseOrder orderDatabase = orderDatabaseLines;
  // Every intake fills the records from one parse of the report and takes the work file's
  // values by record; off, each intake reads the report again and searches the work file.
  bool intakeFromParse = true;
};

struct RatingState {
  SearchMethods methods;
  RatingDate ratingDate;
  std::string ratingTitle;  // the first line of Rating.TXT, trimmed; the new database's header
  int ratingCount = 0;      // records filled by the last intake
  std::vector<PlayerRecord> ratingTable;  // kMaxRatingPlayers records
  std::string report;  // the bytes of Rating.TXT, held only for intakes that read it anew
  std::optional<ReportBlocks> reportBlocks;  // the report parsed, as read or by an intake
  // Records below this hold their block's games, as an intake of the report parsed last
  // copied them: a later intake only gives them their opponents' ratings.
  std::size_t opponentsFromBlocks = 0;
  RatingHistory history;  // the tournaments Palvio.DBA has taken; none without the file
  std::unique_ptr<LookupFile> database;  // Palvio.DBA; null without the file
  std::string workFile;                  // the bytes of Temp.DBA
  std::unique_ptr<LookupFile> work;      // Temp.DBA; null until first written
  WorkRecords workRecords;               // Temp.DBA by record, as writeWorkFile wrote it

  PlayerRecord& record(int i) { return ratingTable[static_cast<std::size_t>(i)]; }
  const PlayerRecord& record(int i) const { return ratingTable[static_cast<std::size_t>(i)]; }
};

// Parses the report into reportBlocks; no record holds its games yet.
void parseReport(RatingState& state);
// Makes `blocks` (the report parsed as it was read) the reportBlocks, as parseReport does.
void setReportBlocks(RatingState& state, ReportBlocks blocks);

// Rewrites the work file with one WorkEntry per record, in table order.
void writeWorkFile(RatingState& state);
// Makes `bytes` the work file.
void setWorkFile(RatingState& state, std::string bytes);
// The rating lookupRating finds in the work file for record `record`'s name.
std::int16_t workFileRating(RatingState& state, int record);

}  // namespace palvio::rating
