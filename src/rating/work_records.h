// The work file Temp.DBA as the intakes search it while ratings are computed. writeWorkFile
// writes one line per record, so while every record's name is long enough to be its line's
// key, the line a key finds is the line of the first record with that key: the intakes then
// take each value from that record's line, found by index, with no search of the file. The
// answers are those of the search; any other work file is searched as it stands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rating/report_blocks.h"

namespace palvio::rating {

struct WorkRecords {
  bool byRecord = false;                  // the lines are writeWorkFile's, each keyed by its name
  std::vector<std::int16_t> ratings;      // the rating each record's line holds
  std::vector<std::uint32_t> lineStarts;  // where each record's line starts in the work file
  // For the records' keys in `keysFor`, side by side: per record the first record with the
  // same key, and per opponent of the parsed report the first record with the opponent's key,
  // or -1.
  std::string keysFor;
  std::vector<int> firstWithKey;
  std::vector<int> opponentRecords;
};

// Called by writeWorkFile with the records it wrote and the bytes it made.
void indexWorkRecords(WorkRecords& index, const std::vector<PlayerRecord>& table, int count,
                      std::vector<std::uint32_t> lineStarts, const ReportBlocks* blocks);

// The line lookupPlayer finds for record `record` of the table.
std::string_view workLineOf(const WorkRecords& index, const std::string& workFile, int record);

}  // namespace palvio::rating
