/*
 * Compares two stored rounds, tells whether one has its results, and lends out a bounded view of
 * its records.
 */
#include "core/round_on_file.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

namespace palvio::core {

namespace {

template <typename Record>
bool sameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
  // Padding bytes could differ between equal records, so a type that has them must not compile
  // here.
  static_assert(std::has_unique_object_representations_v<Record>);
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Record)) == 0);
}

}  // namespace

bool operator==(const RoundOnFile& a, const RoundOnFile& b) {
  // The tuple holds references, so the round is taken by reference; a copy would be gone before
  // the comparison.
  const auto header = [](const RoundOnFile& round) {
    return std::tie(round.readable, round.hasHeader, round.teamMode, round.roundRobinMode,
                    round.entrantCount, round.recordCount, round.decidingRecord);
  };
  return header(a) == header(b) && sameRecords(a.records, b.records) &&
         sameRecords(a.scores, b.scores);
}

bool RoundOnFile::resultsConfirmed() const {
  // The index is checked before it is used. The mark of an unplayed game confirms the round just
  // as a digit does.
  return readable && decidingRecord >= 0 &&
         static_cast<std::size_t>(decidingRecord) < records.size() &&
         records[static_cast<std::size_t>(decidingRecord)].blackDiscs[0] != '.';
}

std::span<const PairingRecord> RoundOnFile::firstRecords(std::size_t count) const {
  // Asking for 10 of 4 records gives 4. The view borrows the vector's storage.
  return std::span(records).first(std::min(count, records.size()));
}

}  // namespace palvio::core
