// The history of a player database, Palvio.DBH (docs/file_formats.md): every tournament the
// database has taken, each known by its title and the date typed when it was rated, and the
// fingerprint of the database the history describes.
//
// The header of Palvio.DBA names only the last tournament rated; the history is what keeps a
// tournament from being rated twice whatever was rated in between. The fingerprint ties the
// history to its database: after Palvio.DBK has been put back in place of Palvio.DBA, the
// history kept beside the backup (Palvio.DHK) is the one that describes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rating/rating_records.h"

namespace palvio::rating {

inline constexpr std::string_view kHistoryFile = "Palvio.DBH";
inline constexpr std::string_view kBackupHistoryFile = "Palvio.DHK";

// The size of a database and a hash of its bytes.
struct DatabaseFingerprint {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  friend bool operator==(const DatabaseFingerprint&, const DatabaseFingerprint&) = default;
};

// The fingerprint taken piece by piece, as a replacement hands its bytes over: eight bytes at
// a time, since a database runs to megabytes.
class FingerprintHasher {
 public:
  void add(std::string_view bytes);
  DatabaseFingerprint fingerprint() const;

 private:
  void mix(std::uint64_t word);

  std::uint64_t size_ = 0;
  std::uint64_t state_ = 0xCBF29CE484222325ull;
  char pending_[8] = {};  // the bytes of a word not yet whole
  std::size_t pendingCount_ = 0;
};
DatabaseFingerprint fingerprintOf(std::string_view bytes);

struct RatedTournament {
  std::optional<RatingDate> date;  // none: known from a database header, which has no date
  std::string title;
};

struct RatingHistory {
  std::optional<DatabaseFingerprint> database;  // none when the file does not say
  std::vector<RatedTournament> tournaments;     // in the order rated
};

// Every line that reads as a fingerprint or a tournament; a date that does not read leaves
// the tournament without a date (it then matches its title whatever the date), and a line
// with no title after its date is no tournament.
RatingHistory parseRatingHistory(std::string_view bytes);
std::string encodeRatingHistory(const RatingHistory& history);

// The title of a database header line: from column 16, its trailing control bytes and spaces
// left out.
std::string_view databaseHeaderTitle(std::string_view header);

// The history of the database `database` (its bytes): the history read from Palvio.DBH when it
// describes this database, else the one kept beside the backup when that one does (the backup
// was put back), else Palvio.DBH all the same (the database was edited by hand). The title of
// the database's header is added, without a date, when no tournament of the history has it:
// a database older than its history starts one from its header.
RatingHistory historyOfDatabase(std::string_view database, std::optional<std::string_view> history,
                                std::optional<std::string_view> backupHistory);

// Whether a tournament has been rated: the same title (its first 60 characters, ignoring case)
// and the same date, or the same title and a tournament of the history without a date; or
// only a tournament with the same title on another date.
enum class RatedBefore { kNever, kTitleOnAnotherDate, kSameTournament };
RatedBefore ratedBefore(const RatingHistory& history, std::string_view title,
                        const RatingDate& date);

}  // namespace palvio::rating
