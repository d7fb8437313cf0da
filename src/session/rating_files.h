// The files of the rating run: Rating.TXT, Palvio.DBA and its history read into its state, and
// the new database stored in their place.
//
// The previous database is never put at risk: Palvio.DBK becomes a copy of it first, with its
// history beside it as Palvio.DHK; then the new history (Palvio.DBH, beside the file the
// database is, which for a symbolic link is the file it points to) and last the new database,
// which replaces Palvio.DBA in one step, so that Palvio.DBA is at every moment either the old
// file or the new one. Each history names the database it describes by its fingerprint, so
// whichever step a crash stops at, the history read with Palvio.DBA is its own. When a step
// fails every file is left as it was, as far as the disk allows. Once Palvio.DBA holds the new
// database nothing is undone; a disk that then cannot make it durable is reported as such.
#pragma once

#include <string_view>

#include "platform/files.h"
#include "rating/database_order.h"
#include "rating/database_update.h"
#include "rating/rating_state.h"

namespace palvio::session {

inline constexpr std::string_view kReportFile = "Rating.TXT";
inline constexpr std::string_view kDatabaseFile = "Palvio.DBA";
inline constexpr std::string_view kBackupFile = "Palvio.DBK";
inline constexpr std::string_view kWorkFile = "Temp.DBA";
inline constexpr std::string_view kMergeFile = "DBA.TMP";
// The previous run's Palvio.DBK while the new backup replaces it, when it is too large to be
// held in memory (kBackupHeldBytes): deleted once the new database stands or the old backup
// is back.
inline constexpr std::string_view kBackupAsideFile = "DBK.TMP";
inline constexpr std::size_t kBackupHeldBytes = std::size_t{8} * 1024 * 1024;

// How the reading of the run's files ended. A report that is there but cannot be read is a
// disk fault, not a tournament without a report; a database that cannot be read must not be
// taken for missing, or its players would all be rated as newcomers and the database rebuilt
// without them.
// A history that cannot be read must not be taken for missing either, or a tournament it
// names could be rated twice.
enum class RatingFiles {
  kRead,
  kReportMissing,
  kReportUnreadable,
  kDatabaseUnreadable,
  kHistoryUnreadable
};

// The largest Palvio.DBA read whole, some 17 million players: the new database is chosen
// from all its lines at once (line numbers fit 32 bits), and a run holds it with less than its
// size again beside it. Every other text file keeps platform::kMaxTextFileBytes.
inline constexpr std::size_t kMaxDatabaseBytes = std::size_t{1} << 30;

// Palvio.DBA whole, within kMaxDatabaseBytes.
platform::ReadResult readDatabaseFile(platform::DataDir& files);

// Reads Rating.TXT, Palvio.DBA and the history of Palvio.DBA into the state; without
// Palvio.DBA the state has no database and an empty history.
RatingFiles openRatingFiles(rating::RatingState& state, platform::DataDir& files);

// How the storing of the new database ended. Palvio.DBA, Palvio.DBK and the histories are as
// they were after kBackupNotSaved, kHistoryNotSaved and kDatabaseNotSaved; kNotDurable means the
// new database was stored but the disk reported an error while making it durable.
enum class DatabaseStored {
  kStored,
  kBackupNotSaved,
  kHistoryNotSaved,
  kDatabaseNotSaved,
  kNotDurable
};

// Stores `image` as Palvio.DBA, the previous database (when `hadDatabase`) kept as Palvio.DBK
// with its history as Palvio.DHK, the history of the new database (the state's, and this
// tournament with the date typed) as Palvio.DBH; deletes the work files once it stands.
DatabaseStored storeNewDatabase(platform::DataDir& files, const rating::MergeFile& merge,
                                const rating::DatabaseImage& image, bool hadDatabase,
                                const rating::RatingState& state);

}  // namespace palvio::session
