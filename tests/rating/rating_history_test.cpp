/*
 * Checks the chain that tells whether a tournament was already rated: database bytes give a
 * fingerprint, the fingerprint ties a history text to one database, and the parsed history is then
 * asked about a title and a date. The history texts are mostly put together by a local helper
 * around a computed fingerprint, then damaged or paired with other databases. The tests share only
 * constants, so they can run in any order.
 */
#include "rating/rating_history.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

namespace palvio::rating {
namespace {

// Fields are day, month, year: this is 1 February 1999, written 01/02/1999 in a history.
constexpr RatingDate kFebruary{1, 2, 1999};
constexpr RatingDate kMarch{1, 3, 1999};

// Only its bytes matter here, as input to the fingerprint; the tests using it never have its
// header read.
const std::string kDatabase = "Ultimo Torneo : Open di Roma\r\n\r\nRossi Mario ...\r\n";

// Spells the fingerprint line out by hand instead of calling the encoder, so the encoder can be
// compared with it. The size goes out before std::hex and is therefore decimal; the hash is
// zero-filled to 16 digits, which keeps its width fixed when the leading digits are zero.
std::string historyOf(std::string_view database, const std::string& lines) {
  const DatabaseFingerprint fingerprint = fingerprintOf(database);
  std::ostringstream line;
  line << "Palvio.DBA " << fingerprint.size << ' ' << std::hex << std::setw(16) << std::setfill('0')
       << fingerprint.hash << "\r\n";
  return line.str() + lines;
}

TEST(RatingHistory, EncodesAndReadsBack) {
  RatingHistory history;
  history.database = fingerprintOf(kDatabase);
  // One undated entry, written with dashes in place of the digits, and one title with a byte above
  // 0x7F, which must come back unchanged.
  history.tournaments = {{std::nullopt, "Trofeo Vecchio"},
                         {kFebruary, "Open di Roma"},
                         {RatingDate{20, 12, 2024}, "Squadre \x8A"}};
  const std::string bytes = encodeRatingHistory(history);
  EXPECT_EQ(bytes, historyOf(kDatabase,
                             "--/--/---- Trofeo Vecchio\r\n01/02/1999 Open di Roma\r\n"
                             "20/12/2024 Squadre \x8A\r\n"));
  const RatingHistory read = parseRatingHistory(bytes);
  EXPECT_EQ(read.database, history.database);
  // Stops the test here on a wrong count, since the lines below index the entries.
  ASSERT_EQ(read.tournaments.size(), 3u);
  EXPECT_FALSE(read.tournaments[0].date);
  EXPECT_EQ(read.tournaments[1].title, "Open di Roma");
  EXPECT_EQ(read.tournaments[2].date->year, 2024);
  EXPECT_EQ(read.tournaments[2].title, "Squadre \x8A");
}

// Whatever a history file holds, every line that reads stays a tournament, and a date that
// does not read matches its title on every date: a damaged history refuses rather than rates
// twice.
TEST(RatingHistory, DamagedFormsAreReadAsFarAsTheyGo) {
  struct Case {
    const char* what;
    std::string bytes;
    // Whether a database fingerprint could be read; tournaments are counted apart from it, so
    // either can survive without the other.
    bool fingerprint;
    std::size_t tournaments;
    RatedBefore februaryOpen;  // "Open di Roma" typed with 01/02/1999
    RatedBefore marchOpen;
  };
  const std::string whole = historyOf(kDatabase, "01/02/1999 Open di Roma\r\n");
  // The cuts count from the ends of the text. The first 20 characters are "Palvio.DBA 49 " and 6
  // of the 16 hash digits, too few for a fingerprint. The last 14 are the 12 of "Open di Roma" and
  // the line end, so cutting them leaves a date without a title, which is no tournament; cutting 6
  // leaves "Open di ", still a tournament but another title.
  const Case cases[] = {
      {"whole", whole, true, 1, RatedBefore::kSameTournament, RatedBefore::kTitleOnAnotherDate},
      {"empty", "", false, 0, RatedBefore::kNever, RatedBefore::kNever},
      {"cut inside the fingerprint", whole.substr(0, 20), false, 0, RatedBefore::kNever,
       RatedBefore::kNever},
      {"cut inside the title", whole.substr(0, whole.size() - 6), true, 1, RatedBefore::kNever,
       RatedBefore::kNever},
      {"cut after the date", whole.substr(0, whole.size() - 14), true, 0, RatedBefore::kNever,
       RatedBefore::kNever},
      {"no fingerprint", "01/02/1999 Open di Roma\n", false, 1, RatedBefore::kSameTournament,
       RatedBefore::kTitleOnAnotherDate},
      {"damaged date", "01/0x/1999 Open di Roma\r\n", false, 1, RatedBefore::kSameTournament,
       RatedBefore::kSameTournament},
      {"garbage fingerprint", "Palvio.DBA 12 zz\r\n01/02/1999 Open di Roma\r\n", false, 1,
       RatedBefore::kSameTournament, RatedBefore::kTitleOnAnotherDate},
      {"control bytes and LF", "\x01\x02\n01/02/1999\tOpen di Roma\x07\n\n", false, 1,
       RatedBefore::kSameTournament, RatedBefore::kTitleOnAnotherDate},
      {"case ignored", "01/02/1999 OPEN DI ROMA\r\n", false, 1, RatedBefore::kSameTournament,
       RatedBefore::kTitleOnAnotherDate},
      {"bytes from 0x80", "\xFF\xFE\x80\r\n", false, 0, RatedBefore::kNever, RatedBefore::kNever},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RatingHistory history = parseRatingHistory(c.bytes);
    EXPECT_EQ(history.database.has_value(), c.fingerprint);
    EXPECT_EQ(history.tournaments.size(), c.tournaments);
    EXPECT_EQ(ratedBefore(history, "Open di Roma", kFebruary), c.februaryOpen);
    EXPECT_EQ(ratedBefore(history, "Open di Roma", kMarch), c.marchOpen);
  }
}

TEST(RatingHistory, TheFingerprintTellsEveryByteAndIsTheSameInPieces) {
  const std::string database(1000, 'x');
  std::string changed = database;
  // Same length as before, so here the hash alone has to tell the two apart.
  changed[517] = 'y';
  EXPECT_NE(fingerprintOf(database), fingerprintOf(changed));
  EXPECT_NE(fingerprintOf(database), fingerprintOf(database + "x"));
  // Pieces of 3, 7 and 9 do not divide 1000, so their last piece is shorter (1, 6 and 1 bytes);
  // the result must not depend on where the cuts fall.
  for (std::size_t piece : {1u, 3u, 7u, 8u, 9u, 500u}) {
    FingerprintHasher hasher;
    for (std::size_t at = 0; at < changed.size(); at += piece)
      hasher.add(changed.substr(at, piece));
    EXPECT_EQ(hasher.fingerprint(), fingerprintOf(changed)) << piece;
  }
}

// Which history is the database's: its own when the fingerprint says so, the backup's after
// Palvio.DBK was put back, its own all the same after an edit by hand; the header's title when
// none names it.
TEST(RatingHistory, TheHistoryOfADatabase) {
  const std::string after = "Ultimo Torneo : Open di Roma\r\n\r\nnew lines\r\n";
  const std::string before = "Ultimo Torneo : Squadre\r\n\r\nold lines\r\n";
  // Carries the fingerprint of `after`, while the backup's history carries that of `before`;
  // appending "x" to either database makes it match neither.
  const std::string own = historyOf(after, "--/--/---- Squadre\r\n01/02/1999 Open di Roma\r\n");
  const std::string backup = historyOf(before, "--/--/---- Squadre\r\n");
  struct Case {
    const char* what;
    std::string database;
    std::optional<std::string> history;
    std::optional<std::string> backupHistory;
    std::vector<std::string> titles;
  };
  // With no fingerprint matching, the own history is taken and the header's title is added only if
  // missing: "Squadre" is already there for `before` + "x", whereas "Altro" is appended, without
  // its trailing spaces. A backup history that does not match is not used even when it is the only
  // one.
  const Case cases[] = {
      {"its own", after, own, backup, {"Squadre", "Open di Roma"}},
      {"Palvio.DBK put back", before, own, backup, {"Squadre"}},
      {"edited by hand", after + "x", own, backup, {"Squadre", "Open di Roma"}},
      {"a backup put back and edited", before + "x", own, backup, {"Squadre", "Open di Roma"}},
      {"no history yet", before, std::nullopt, std::nullopt, {"Squadre"}},
      {"only the backup's, which is another's", after, std::nullopt, backup, {"Open di Roma"}},
      {"a header the history lacks",
       "Ultimo Torneo : Altro  \r\n\r\n",
       own,
       std::nullopt,
       {"Squadre", "Open di Roma", "Altro"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RatingHistory history = historyOfDatabase(
        c.database, c.history ? std::optional<std::string_view>(*c.history) : std::nullopt,
        c.backupHistory ? std::optional<std::string_view>(*c.backupHistory) : std::nullopt);
    // The result carries the fingerprint of the database passed in, even when the history chosen
    // was written for other bytes.
    EXPECT_EQ(history.database, fingerprintOf(c.database));
    std::vector<std::string> titles;
    for (const RatedTournament& tournament : history.tournaments)
      titles.push_back(tournament.title);
    EXPECT_EQ(titles, c.titles);
  }
}

TEST(RatingHistory, RatedBefore) {
  RatingHistory history;
  // "Open" stands twice, so asking for March must get past the February entry, which alone would
  // only give a title on another date.
  history.tournaments = {{std::nullopt, "Trofeo"}, {kFebruary, "Open"}, {kMarch, "Open"}};
  EXPECT_EQ(ratedBefore(history, "Trofeo", RatingDate{5, 5, 2005}), RatedBefore::kSameTournament);
  EXPECT_EQ(ratedBefore(history, "open", kMarch), RatedBefore::kSameTournament);
  EXPECT_EQ(ratedBefore(history, "Open", RatingDate{2, 2, 1999}), RatedBefore::kTitleOnAnotherDate);
  EXPECT_EQ(ratedBefore(history, "Open 2", kFebruary), RatedBefore::kNever);
  EXPECT_EQ(ratedBefore(RatingHistory{}, "Open", kFebruary), RatedBefore::kNever);
  // As the database header: only the first 60 characters of a title count.
  history.tournaments = {{kFebruary, std::string(60, 'T') + "a"}};
  // The titles have 61 characters and differ only in the last, beyond the 60 compared.
  EXPECT_EQ(ratedBefore(history, std::string(60, 'T') + "b", kFebruary),
            RatedBefore::kSameTournament);
}

}  // namespace
}  // namespace palvio::rating
