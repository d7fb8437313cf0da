// The file a look-up of the rating run searches: Palvio.DBA (which has a header line) or the
// work file Temp.DBA (which has none), given as its bytes.
//
// A look-up finds the first line whose key matches the key looked for; the lines are those
// readTextLine gives, padded with spaces to 30 characters. Two searches are made: the player
// search skips the header, the rating search does not (it compares the header like any line)
// and reads lines of at most 70 characters instead of 79.
//
// The run searches through an index built in one read of the file; a search that reads the
// file from its start each time gives the same answers and can take its place. When the keys
// to be looked up are known beforehand (the tournament's players, a few hundred in a database
// of any size), only their lines are indexed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_line.h"

namespace palvio::rating {

inline constexpr std::size_t kLookupWidth = 30;
inline constexpr std::size_t kPlayerLineMax = text::kTextLineMax;
inline constexpr std::size_t kRatingLineMax = 70;

class LookupFile {
 public:
  virtual ~LookupFile() = default;
  // The line lookupPlayer matches, read with at most 79 characters; nullopt when none does.
  // The view lives until the next search or the end of the object.
  virtual std::optional<std::string_view> playerLine(std::string_view key) = 0;
  // The line lookupRating matches, header included, read with at most 70 characters.
  virtual std::optional<std::string_view> ratingLine(std::string_view key) = 0;
  // The keys the searches will ask for, told before the first of them. A search for another
  // key gives the same answer as without this, only more slowly.
  virtual void expectKeys(std::vector<std::string> /*keys*/) {}
  // The file's bytes, handed back once the searches are done (the rating run merges the
  // database's lines into the new one); no search may follow.
  virtual std::string releaseBytes() = 0;
};

// Makes the searchable form of a file from its bytes.
using LookupFactory = std::function<std::unique_ptr<LookupFile>(std::string bytes, bool hasHeader)>;

std::unique_ptr<LookupFile> indexedLookupFile(std::string bytes, bool hasHeader);

}  // namespace palvio::rating
