#include "rating/work_records.h"

#include <unordered_map>


namespace palvio::rating {

namespace {

using FirstRecords = std::unordered_map<std::string_view, int, KeyHash, KeyEqual>;

}  // namespace

void indexWorkRecords(WorkRecords& index, const std::vector<PlayerRecord>& table, int count,
                      std::vector<std::uint32_t> lineStarts, const ReportBlocks* blocks) {
  index.byRecord = false;
  index.lineStarts = std::move(lineStarts);
  index.ratings.resize(static_cast<std::size_t>(count));
  index.firstWithKey.resize(static_cast<std::size_t>(count));
  std::string keys;
  keys.reserve(static_cast<std::size_t>(count) * kKeyLength);
  FirstRecords first;
  first.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const PlayerRecord& record = table[static_cast<std::size_t>(i)];
    const std::string_view name = recordName(record);
    // A shorter name puts the rating's digits into its line's key.
    if (name.size() < kKeyLength) return;
    index.ratings[static_cast<std::size_t>(i)] = record.rating;
    index.firstWithKey[static_cast<std::size_t>(i)] =
        first.try_emplace(name.substr(0, kKeyLength), i).first->second;
    keys += name.substr(0, kKeyLength);
  }
  index.byRecord = true;
  if (blocks == nullptr || keys == index.gameKeysFor) return;
  index.gameOpponents.clear();
  index.gameOpponents.reserve(blocks->games.size());
  for (const OpponentEntry& game : blocks->games) {
    const auto found = first.find(opponentKey(game));
    index.gameOpponents.push_back(found == first.end() ? -1 : found->second);
  }
  index.gameKeysFor = std::move(keys);
}

std::string_view workLineOf(const WorkRecords& index, const std::string& workFile, int record) {
  const std::size_t start =
      index.lineStarts[static_cast<std::size_t>(index.firstWithKey[static_cast<std::size_t>(record)])];
  const std::size_t end = workFile.find('\r', start);
  return std::string_view(workFile).substr(start, end - start);
}

}  // namespace palvio::rating
