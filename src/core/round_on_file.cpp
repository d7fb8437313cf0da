#include "core/round_on_file.h"

#include <algorithm>

namespace palvio::core {

bool RoundOnFile::resultsConfirmed() const {
  return readable && decidingRecord >= 0 &&
         static_cast<std::size_t>(decidingRecord) < records.size() &&
         records[static_cast<std::size_t>(decidingRecord)].blackDiscs[0] != '.';
}

std::span<const PairingRecord> RoundOnFile::firstRecords(std::size_t count) const {
  return std::span(records).first(std::min(count, records.size()));
}

}  // namespace palvio::core
