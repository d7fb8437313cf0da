/*
 * Reads and writes the text form of a database's tournament history, and decides whether a
 * tournament is already in it. historyOfDatabase hashes the database bytes, parses the two
 * candidate histories, picks one by fingerprint, stamps it with the current fingerprint and makes
 * sure the title in the database header is listed. ratedBefore then searches that list by title
 * and date. encodeRatingHistory writes the line layout that parseRatingHistory reads back.
 */
#include "rating/rating_history.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "rating/player_key.h"
#include "text/text_line.h"

namespace palvio::rating {

namespace {

constexpr std::string_view kFingerprintStart = "Palvio.DBA ";
constexpr std::string_view kNoDate = "--/--/----";
constexpr std::size_t kDateWidth = kNoDate.size();
constexpr std::size_t kTitleColumn = kDateWidth + 1;
constexpr std::size_t kTitleCompared = 60;
// A title is at most a line of Rating.TXT, 79 characters: with its date a line stays below.
constexpr std::size_t kHistoryLineMax = 160;
constexpr std::size_t kHeaderTitleColumn = kDatabaseHeaderStart.size();

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Palvio.DBA", the size in decimal and the hash in 16 hexadecimal digits; a line cut short
// or damaged names no database.
std::optional<DatabaseFingerprint> readFingerprint(std::string_view line) {
  // The caller has already matched kFingerprintStart; on a shorter line this substr would throw.
  const std::string_view text = line.substr(kFingerprintStart.size());
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos || text.size() - space - 1 != 16) return std::nullopt;
  const std::string_view size = text.substr(0, space);
  const std::string_view hash = text.substr(space + 1);
  // Nineteen digits always fit in 64 bits, so with the digit checks done neither stoull below can
  // throw.
  if (!allDigits(size) || size.size() > 19 ||
      hash.find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return std::nullopt;
  return DatabaseFingerprint{std::stoull(std::string(size)),
                             std::stoull(std::string(hash), nullptr, 16)};
}

// Checks the shape only, not the calendar: 99/99/9999 reads as a date. The kNoDate placeholder has
// its slashes in the right places but fails the digit test, so an undated tournament stays undated
// when read back.
std::optional<RatingDate> readDate(std::string_view text) {
  if (text.size() != kDateWidth || text[2] != '/' || text[5] != '/') return std::nullopt;
  const std::string_view day = text.substr(0, 2);
  const std::string_view month = text.substr(3, 2);
  const std::string_view year = text.substr(6, 4);
  if (!allDigits(day) || !allDigits(month) || !allDigits(year)) return std::nullopt;
  return RatingDate{text::parseColumnLong(day, 0), text::parseColumnLong(month, 0),
                    text::parseColumnLong(year, 0)};
}

bool sameTitle(std::string_view a, std::string_view b) {
  return sameText(a, b, kTitleCompared);
}

bool sameDate(const RatingDate& a, const RatingDate& b) {
  return a.day == b.day && a.month == b.month && a.year == b.year;
}

}  // namespace

void FingerprintHasher::mix(std::uint64_t word) {
  state_ = (state_ ^ word) * 0x9E3779B97F4A7C15ull;
  // Multiplication carries changes only toward the high bits; the shift folds them back into the
  // low ones.
  state_ ^= state_ >> 29;
}

// The result does not depend on how the bytes are cut into pieces. After 5 bytes, a piece of 10
// gives 3 to complete the pending word, which is mixed, and its last 7 wait in pending_.
void FingerprintHasher::add(std::string_view bytes) {
  size_ += bytes.size();
  std::size_t at = 0;
  if (pendingCount_ > 0) {
    const std::size_t taken = std::min(bytes.size(), sizeof pending_ - pendingCount_);
    std::memcpy(pending_ + pendingCount_, bytes.data(), taken);
    pendingCount_ += taken;
    at = taken;
    // Returning here keeps the partial word: the tail code below would reset pendingCount_ to 0
    // and lose it.
    if (pendingCount_ < sizeof pending_) return;
    std::uint64_t word;
    std::memcpy(&word, pending_, sizeof word);
    mix(word);
    pendingCount_ = 0;
  }
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    // memcpy because the piece may start at any address, aligned or not.
    std::memcpy(&word, bytes.data() + at, sizeof word);
    mix(word);
  }
  pendingCount_ = bytes.size() - at;
  std::memcpy(pending_, bytes.data() + at, pendingCount_);
}

// Finishes on a copy, so more bytes can still be added afterwards. The last word is padded with
// zeros, and mixing in the size keeps an ending of real zero bytes apart from that padding.
DatabaseFingerprint FingerprintHasher::fingerprint() const {
  FingerprintHasher last = *this;
  std::uint64_t word = 0;
  std::memcpy(&word, pending_, pendingCount_);
  last.mix(word);
  last.mix(size_);
  return {size_, last.state_};
}

DatabaseFingerprint fingerprintOf(std::string_view bytes) {
  FingerprintHasher hasher;
  hasher.add(bytes);
  return hasher.fingerprint();
}

RatingHistory parseRatingHistory(std::string_view bytes) {
  RatingHistory history;
  for (const std::string& line : text::readTextLines(bytes, kHistoryLineMax)) {
    if (line.starts_with(kFingerprintStart)) {
      // The first fingerprint that reads wins. A damaged one is skipped as well, never taken for a
      // tournament.
      if (!history.database) history.database = readFingerprint(line);
      continue;
    }
    if (line.size() <= kTitleColumn) continue;
    history.tournaments.push_back(
        {readDate(std::string_view(line).substr(0, kDateWidth)), line.substr(kTitleColumn)});
  }
  return history;
}

std::string encodeRatingHistory(const RatingHistory& history) {
  std::string bytes;
  char line[64];
  if (history.database) {
    // At most 20 digits, a space, 16 digits and the line end: 39 characters, well within the
    // buffer. Titles have no such bound and are appended directly.
    std::snprintf(line, sizeof line, "%" PRIu64 " %016" PRIx64 "\r\n", history.database->size,
                  history.database->hash);
    bytes += kFingerprintStart;
    bytes += line;
  }
  for (const RatedTournament& tournament : history.tournaments) {
    if (tournament.date) {
      // Zero padding keeps the title at its fixed column: 5 March 2024 becomes 05/03/2024.
      std::snprintf(line, sizeof line, "%02d/%02d/%04d", static_cast<int>(tournament.date->day),
                    static_cast<int>(tournament.date->month),
                    static_cast<int>(tournament.date->year));
      bytes += line;
    } else {
      bytes += kNoDate;
    }
    bytes += ' ';
    bytes += tournament.title;
    bytes += "\r\n";
  }
  return bytes;
}

// The view returned points into `header`, which must outlive it. The unsigned comparison keeps
// bytes from 0x80 up, which a signed char would make negative and trim as control bytes.
std::string_view databaseHeaderTitle(std::string_view header) {
  std::size_t end = header.size();
  while (end > kHeaderTitleColumn && static_cast<unsigned char>(header[end - 1]) < 0x21) --end;
  return end > kHeaderTitleColumn ? header.substr(kHeaderTitleColumn, end - kHeaderTitleColumn)
                                  : std::string_view();
}

RatingHistory historyOfDatabase(std::string_view database, std::optional<std::string_view> history,
                                std::optional<std::string_view> backupHistory) {
  const DatabaseFingerprint fingerprint = fingerprintOf(database);
  RatingHistory chosen;
  const std::optional<RatingHistory> own =
      history ? std::optional(parseRatingHistory(*history)) : std::nullopt;
  const std::optional<RatingHistory> backup =
      backupHistory ? std::optional(parseRatingHistory(*backupHistory)) : std::nullopt;
  // A history without a fingerprint equals none, so it can be chosen only by the last branch. A
  // backup history that does not match is never used.
  if (own && own->database == fingerprint)
    chosen = *own;
  else if (backup && backup->database == fingerprint)
    chosen = *backup;
  else if (own)
    chosen = *own;
  // Stamped even on a history that did not match, which from here on describes this database.
  chosen.database = fingerprint;

  text::TextReader reader(database);
  const std::string header = text::readTextLine(reader, text::kTextLineMax);
  const std::string_view title = databaseHeaderTitle(header);
  const bool known = std::any_of(
      chosen.tournaments.begin(), chosen.tournaments.end(),
      [&](const RatedTournament& tournament) { return sameTitle(tournament.title, title); });
  // Without a date, this entry makes ratedBefore answer kSameTournament for its title on any date.
  if (!known) chosen.tournaments.push_back({std::nullopt, std::string(title)});
  return chosen;
}

RatedBefore ratedBefore(const RatingHistory& history, std::string_view title,
                        const RatingDate& date) {
  RatedBefore found = RatedBefore::kNever;
  for (const RatedTournament& tournament : history.tournaments) {
    if (!sameTitle(tournament.title, title)) continue;
    if (!tournament.date || sameDate(*tournament.date, date)) return RatedBefore::kSameTournament;
    // Keep searching, since a later entry may match exactly: with one title held on 01/05/2023 and
    // 01/05/2024, asking for the second date passes here first, then returns kSameTournament.
    found = RatedBefore::kTitleOnAnotherDate;
  }
  return found;
}

}  // namespace palvio::rating
