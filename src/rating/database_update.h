// The last stage of the rating run: the new lines of the tournament's players merged with the
// lines of every other player of Palvio.DBA, the players who have not played for more than a
// year marked inactive (P), and the result written as the new Palvio.DBA, sorted, with the
// previous database kept as Palvio.DBK.
//
// The previous database is never put at risk: Palvio.DBK becomes a copy of it first, then the
// new database replaces Palvio.DBA in one step, so that Palvio.DBA is at every moment either
// the old file or the new one. When either step fails both files are left as they were, as
// far as the disk allows. Once Palvio.DBA holds the new database nothing is undone; a disk
// that then cannot make it durable is reported as such.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "rating/database_order.h"
#include "rating/progress.h"
#include "rating/rating_state.h"

namespace palvio::rating {

inline constexpr std::string_view kBackupFile = "Palvio.DBK";
inline constexpr std::string_view kWorkFile = "Temp.DBA";
inline constexpr std::string_view kMergeFile = "DBA.TMP";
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

// How the storing of the new database ended. Palvio.DBA and Palvio.DBK are as they were after
// kBackupNotSaved and kDatabaseNotSaved; kNotDurable means the new database was stored but the
// disk reported an error while making it durable.
enum class DatabaseStored { kStored, kBackupNotSaved, kDatabaseNotSaved, kNotDurable };

// Stores `image` as Palvio.DBA, the previous database (when `hadDatabase`) kept as Palvio.DBK,
// and deletes the work files once it stands.
DatabaseStored storeNewDatabase(platform::DataDir& files, const MergeFile& merge,
                                const DatabaseImage& image, bool hadDatabase);

}  // namespace palvio::rating
