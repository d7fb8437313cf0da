// Rating.TXT as the intake reads it, parsed once for the whole run: its title and, record by
// record, the name line and the games that count, exactly as the intake's reading of the
// blocks leaves them. Every intake of the run (the first against Palvio.DBA, each later one
// against the work file) fills the records from this parse instead of reading the report
// again; only the ratings looked up differ from one intake to the next.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rating/rating_records.h"

namespace palvio::rating {

// What one record gets from its block. A block can lack a usable name line (only a damaged
// report): its record then keeps the name and values it had.
struct ReportRecord {
  bool hasName = false;
  std::array<char, kNameLength> name{};  // the first 28 characters of the name line
  std::uint32_t firstGame = 0;           // into ReportBlocks::games
  std::int16_t gameCount = 0;            // at most kMaxGames
  bool closed = false;                   // only the last record of a cut-off report is not
};

// A game line: its opponent, by number, and the disc difference.
struct ReportGame {
  // Into ReportBlocks::opponentKeys. A report's games, and so its opponents, number at most
  // 301 × 50: 16 bits hold them, and the table of 15,000 games takes 60 KB.
  std::uint16_t opponent = 0;
  std::int16_t discDiff = 0;
};
static_assert((kMaxRatingPlayers + 1) * kMaxGames <= UINT16_MAX + 1);

struct ReportBlocks {
  std::string title;                  // the first line, trimmed
  std::vector<ReportRecord> records;  // at most kMaxRatingPlayers closed ones
  std::vector<ReportGame> games;
  // The keys of the opponents met (characters 3-24 of a game line, a NUL after them), in the
  // order first met, each spelling once: every search by an opponent's key is made once an
  // opponent, not once a game, and a tournament of 300 players has some 15,000 games.
  std::vector<std::array<char, kKeyLength + 1>> opponentKeys;

  std::string_view opponentKey(std::size_t opponent) const {
    return std::string_view(opponentKeys[opponent].data(), kKeyLength);
  }
};

// Every block of the report: at most 50 games a record, games against a player whose letter
// is S left out, reading stopped after the 300th record.
ReportBlocks parseRatingReport(std::string_view report);

// The same parse of the report's bytes handed over in pieces, split anywhere, as they are read:
// a report of some 640 KB is never held whole in memory.
class ReportParser {
 public:
  ReportParser();
  ~ReportParser();
  ReportParser(const ReportParser&) = delete;
  ReportParser& operator=(const ReportParser&) = delete;

  void add(std::string_view piece);
  // The parse, once every piece is in.
  ReportBlocks finish();

 private:
  class BlockReader;  // the blocks read line by line
  // Reads the lines of `bytes`, which end with a line break unless they end the report.
  void readLines(std::string_view bytes, bool last);

  std::unique_ptr<BlockReader> blocks_;
  std::string pending_;  // the bytes after the last line break so far
  std::string scratch_;
};

// The keys of the tournament's players, which the look-ups of the run ask for: the names of
// the records, their first 22 characters up to a NUL. Their games' opponents are among them.
std::vector<std::string> playerKeys(const ReportBlocks& blocks);

// The first line of the report as the title: trailing bytes below 0x21 or from 0x80 up are
// dropped, but never the first character.
std::string trimRatingTitle(std::string line);

}  // namespace palvio::rating
