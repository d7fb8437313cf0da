// The order of the new database: the lines of the merge file DBA.TMP chosen group by group
// (every letter but P and S, then P, then S), each group by rating from the highest down,
// equal ratings in merge-file order.
//
// A line takes part when its rating field (the number read from column 29) has a digit;
// lines without one are left out. Of the lines that share a rating, the first in the merge
// file is always written; a later one is written only when no line with its key has been
// written yet (the database header counts as such a line), so the same player with the same
// rating appears once.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace palvio::rating {

// The new Palvio.DBA: `bytes`, then the merge lines numbered in `lines`, each with its line
// end. The lines stay in the merge file's bytes, so a large database is not built a second
// time in memory; an order that reads its lines back from a file puts them all in `bytes`.
struct DatabaseImage {
  std::string bytes;                 // the header first
  std::vector<std::uint32_t> lines;  // indices into the merge lines
  int lineCount = 0;                 // player lines written

  // Hands the file over piece by piece; `mergeLines` are the lines the order was made from.
  void write(const std::vector<std::string_view>& mergeLines, const platform::ByteSink& sink) const;
};

// `mergeLines` are the lines of DBA.TMP as they read back; `header` is the start of the new
// database ("Ultimo Torneo : %s\r\n\r\n").
using DatabaseOrder = std::function<DatabaseImage(const std::vector<std::string_view>& mergeLines,
                                                  std::string_view header)>;

// Sorts in memory, in one pass over the lines.
DatabaseImage orderDatabaseLines(const std::vector<std::string_view>& mergeLines,
                                 std::string_view header);

// Which group a line with a rating belongs to (0, 1 for P, 2 for S).
int databaseGroup(std::string_view line);
inline constexpr int kDatabaseGroups = 3;

}  // namespace palvio::rating
