/*
 * Keeps the parsed report and the in-memory work file of a run in step with what is derived from
 * them. Writing the work file turns the records into lines, opens a new look-up on those bytes
 * and, when intakes work from the parse, indexes the lines by record. Ratings are then read
 * through that index while it is valid, otherwise by searching.
 */
#include "rating/rating_state.h"

#include "rating/database_entry.h"
#include "rating/player_lookup.h"

namespace palvio::rating {

void parseReport(RatingState& state) {
  setReportBlocks(state, parseRatingReport(state.report));
}

void setReportBlocks(RatingState& state, ReportBlocks blocks) {
  state.reportBlocks = std::move(blocks);
  state.opponentsFromBlocks = 0;
}

void writeWorkFile(RatingState& state) {
  std::string bytes;
  std::vector<std::uint32_t> lineStarts;
  lineStarts.reserve(static_cast<std::size_t>(state.ratingCount));
  for (int i = 0; i < state.ratingCount; ++i) {
    lineStarts.push_back(static_cast<std::uint32_t>(bytes.size()));
    appendWorkEntry(bytes, state.record(i));
  }
  // This comes before the indexing because setWorkFile clears byRecord; in the other order the
  // fresh index would be switched off.
  setWorkFile(state, std::move(bytes));
  if (state.methods.intakeFromParse)
    indexWorkRecords(state.workRecords, state.ratingTable, state.ratingCount, std::move(lineStarts),
                     state.reportBlocks ? &*state.reportBlocks : nullptr);
}

void setWorkFile(RatingState& state, std::string bytes) {
  state.workFile = std::move(bytes);
  state.work = state.methods.openLookup(state.workFile, false);
  state.workRecords.byRecord = false;
}

std::int16_t workFileRating(RatingState& state, int record) {
  const WorkRecords& index = state.workRecords;
  // Records sharing a key all get the first one's rating, as a search would give: if records 2 and
  // 7 share one, both read ratings[2].
  if (index.byRecord)
    return index
        .ratings[static_cast<std::size_t>(index.firstWithKey[static_cast<std::size_t>(record)])];
  return lookupRating(state.work.get(),
                      recordName(state.ratingTable[static_cast<std::size_t>(record)]));
}

}  // namespace palvio::rating
