// The last stage of the rating run: the new lines of the tournament's players merged with the
// lines of every other player of Palvio.DBA, the players who have not played for more than a
// year marked inactive (P), and the result put in the order of the new Palvio.DBA.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rating/database_order.h"
#include "rating/progress.h"
#include "rating/rating_state.h"

namespace palvio::rating {

inline constexpr std::size_t kDatabaseEntryWidth = 61;

// The merge file DBA.TMP: every line of the work file whose first byte is above the space,
// then every player line of `database` (the bytes of Palvio.DBA, when there is one) whose key
// the work file lacks, padded or cut to 61 characters, P in column 22 when its year (column
// 57, above 1000) plus 1 is below the tournament's and the letter is not S, and the change
// columns 42-49 blanked.
//
// The lines are views: a database line is made a merge line in the database's own bytes
// wherever it is long enough, so a large database is not held twice.
struct MergeFile {
  std::deque<std::string> tournamentLines;
  std::string database;
  std::deque<std::array<char, kDatabaseEntryWidth>> copies;  // lines that could not stay in place
  std::vector<std::string_view> lines;
};
MergeFile mergeFile(const RatingState& state, std::optional<std::string> database);

// The new database in its order, under a header naming this tournament; `archived` is called
// with the count of every player line it holds, from 1 up.
DatabaseImage orderNewDatabase(const RatingState& state, const MergeFile& merge,
                               const ProgressCounter& archived = {});

}  // namespace palvio::rating
