/*
 * Turns the entrant counts of past rounds into file words and back, and extends the list when a
 * late entry is made.
 */
#include "core/round_fields.h"

#include <algorithm>

#include "core/records.h"

namespace palvio::core {

std::string roundFieldsBytes(std::span<const std::int16_t> fields) {
  std::string bytes;
  bytes.reserve(2 * fields.size());
  for (std::int16_t field : fields) appendInt16(bytes, field);
  return bytes;
}

std::vector<std::int16_t> parseRoundFields(std::string_view bytes, const Tournament& tournament) {
  const int whole = tableEntrantCount(tournament);
  const std::size_t count = std::min<std::size_t>(bytes.size() / 2, kMaxRounds);
  std::vector<std::int16_t> fields;
  fields.reserve(count);
  for (std::size_t r = 0; r < count; ++r) {
    const std::int16_t field = decodeInt16(bytes.data() + 2 * r);
    const bool readable = field >= 2 && field <= whole && field % 2 == 0;
    // An unusable count is replaced, not skipped, so that index r still means round r + 1: with 20
    // entrants, the words 18, 7, 24 give 18, 20, 20.
    fields.push_back(readable ? field : static_cast<std::int16_t>(whole));
  }
  return fields;
}

std::vector<std::int16_t> fieldsBeforeLateEntry(const Tournament& tournament, int lastRound) {
  std::vector<std::int16_t> fields = tournament.roundFields;
  // Counts already stored stay; only the added rounds get the present count, so this must run
  // before the entrants are added. A negative lastRound gives an empty list.
  fields.resize(static_cast<std::size_t>(std::max(lastRound, 0)),
                static_cast<std::int16_t>(tableEntrantCount(tournament)));
  return fields;
}

}  // namespace palvio::core
