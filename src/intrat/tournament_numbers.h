// The record of the numbers each tournament was given, Palvio2.DBT, beside the registry
// (docs/file_formats.md): one "%4d %s %s\n" line per number given, the number, the player's
// 22-character name and the tournament's title (the first line of its Risult.TXT).
//
// The registry alone cannot tell a player who got a number in an earlier export of the same
// tournament from one known for years: an export run again (after a crash past the registry's
// commit, or after more rounds) would list no new players, and the federation would receive
// numbers without names. With the record, every player numbered in an export of this tournament
// is listed again as new, together with any newer one, and the registry still gives each
// number once.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "intrat/id_registry.h"
#include "platform/files.h"

namespace palvio::intrat {

inline constexpr std::string_view kTournamentNumbersFile = "Palvio2.DBT";

class TournamentNumbers {
 public:
  // The lines of `record` (its bytes, empty when there is none) whose title is `title`, compared
  // ignoring ASCII case and trailing spaces. Lines that do not read are ignored.
  TournamentNumbers(std::string_view record, std::string_view title);

  // The number of a 22-character name as internationalNumber() gives it, new also when an
  // earlier export of this tournament gave it; new only the first time it is asked in a run, so
  // that the table lists each player once. A number given now is added to the record.
  InternationalNumber numberOf(IdRegistry& registry, std::string_view name);

  // The lines this run adds, in order.
  const std::string& addedLines() const { return addedLines_; }

 private:
  std::string title_;
  std::set<std::string> given_;   // number and folded name of every number of the tournament
  std::set<std::string> listed_;  // the same, of the players this run has listed already
  std::string addedLines_;
};

// The first line of a results report: the title a tournament is known by.
std::string resultsTitle(std::string_view results);

// The record to store: the bytes read, a line end if their last line had none, the lines added
// (TournamentNumbers::addedLines()).
std::string recordWithAddedLines(std::string_view bytesRead, std::string_view addedLines);

}  // namespace palvio::intrat
