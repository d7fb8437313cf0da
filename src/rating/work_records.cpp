/*
 * Builds the index that lets a work file line be found by record number instead of by search. Each
 * writing refreshes the ratings and line starts, while the key matches are rebuilt only when the
 * keys or the number of opponents change. The index counts as usable only once every name has
 * proved long enough.
 */
#include "rating/work_records.h"

#include "rating/key_index.h"

namespace palvio::rating {

void indexWorkRecords(WorkRecords& index, const std::vector<PlayerRecord>& table, int count,
                      std::vector<std::uint32_t> lineStarts, const ReportBlocks* blocks) {
  // Stays false through the early return below, so a half-filled index is never taken for a valid
  // one.
  index.byRecord = false;
  index.lineStarts = std::move(lineStarts);
  index.ratings.resize(static_cast<std::size_t>(count));
  std::string keys;
  keys.reserve(static_cast<std::size_t>(count) * kKeyLength);
  for (int i = 0; i < count; ++i) {
    const PlayerRecord& record = table[static_cast<std::size_t>(i)];
    const std::string_view name = recordName(record);
    // A shorter name puts the rating's digits into its line's key.
    if (name.size() < kKeyLength) return;
    index.ratings[static_cast<std::size_t>(i)] = record.rating;
    keys += name.substr(0, kKeyLength);
  }
  index.byRecord = true;
  // The same names as at the last writing (every pass but the first): the same lines match.
  const std::size_t opponents = blocks == nullptr ? 0 : blocks->opponentKeys.size();
  // Ratings and line starts are already renewed at this point; only the matches, which depend on
  // keys alone, are kept.
  if (keys == index.keysFor && index.opponentRecords.size() == opponents) return;
  index.keysFor = std::move(keys);
  const std::string_view allKeys = index.keysFor;
  KeyIndex first(static_cast<std::size_t>(count));
  index.firstWithKey.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string_view key =
        allKeys.substr(static_cast<std::size_t>(i) * kKeyLength, kKeyLength);
    // For keys A, B, A the entries become 0, 1, 0: a repeated key points back to its first record.
    index.firstWithKey[static_cast<std::size_t>(i)] = first.add(key, i);
  }
  index.opponentRecords.clear();
  index.opponentRecords.reserve(opponents);
  for (std::size_t opponent = 0; opponent < opponents; ++opponent)
    index.opponentRecords.push_back(first.find(blocks->opponentKey(opponent)));
}

// Needs byRecord set and the same bytes the line starts were taken from; the line is returned
// without its '\r', as a view into `workFile`.
std::string_view workLineOf(const WorkRecords& index, const std::string& workFile, int record) {
  const std::size_t start = index.lineStarts[static_cast<std::size_t>(
      index.firstWithKey[static_cast<std::size_t>(record)])];
  const std::size_t end = workFile.find('\r', start);
  return std::string_view(workFile).substr(start, end - start);
}

}  // namespace palvio::rating
