// The registry of international player numbers, Palvio2.DBA: one "%4d %s\n" line per player,
// the number and the 22-character name (docs/file_formats.md). A number once given is never
// changed; a name never seen gets the highest number present plus 1, on a new line at the end.
//
// The registry is read once into an index by name. Every line this run adds is indexed the way
// a later reading of the file will see it, so a run answers exactly as rereading the file for
// every name would, and the added lines are stored in one piece at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace palvio::intrat {

inline constexpr std::string_view kRegistryFile = "Palvio2.DBA";
inline constexpr std::size_t kRegistryNameWidth = 22;
// The number column is four wide: a fifth digit would push the name out of its column, and the
// player would never be found again.
inline constexpr std::int16_t kHighestNumber = 9999;

// A line's 22 name characters in ASCII lower case -> the number of its first line. The names
// sit side by side in one buffer and the table holds positions, so a registry of a million
// lines costs a few allocations, and each look-up one probe or two, whatever its size.
class RegistryNumbers {
 public:
  void reserve(std::size_t names);
  // The number of the first line with this key; nullopt when there is none.
  std::optional<std::int16_t> find(std::string_view key) const;
  // Keeps the number of the first line with the key.
  void add(std::string_view key, std::int16_t number);

 private:
  std::size_t slotOf(std::string_view key) const;
  std::string_view keyAt(std::uint32_t entry) const;
  void grow();

  std::string keys_;  // kRegistryNameWidth bytes per entry
  std::vector<std::int16_t> numbers_;
  std::vector<std::uint32_t> table_;  // entry + 1, open addressing; 0 is free
};

struct IdRegistry {
  RegistryNumbers numbers;
  std::int16_t highest = 0;
  bool lastLineUnended = false;  // the file read ends inside a line
  std::string addedLines;        // whole lines given by this run, in order
  bool full = false;             // a name needed a number past kHighestNumber
};

struct InternationalNumber {
  std::int16_t number = 0;
  bool isNew = false;
};

// Indexes the registry's bytes (empty for a registry not there yet).
IdRegistry indexIdRegistry(std::string_view bytes);
// The same for a run that will ask only these names: every line counts for the highest number,
// but only the lines of these names are indexed, so that a registry of a million lines is read
// through once with an index that stays small. The lines this run adds are indexed all the same.
IdRegistry indexIdRegistry(std::string_view bytes, const std::vector<std::string>& names);

// The number of a 22-character name, matched ignoring ASCII case with its trailing spaces; a
// name not there gets highest + 1 and its line is added. When highest is kHighestNumber
// already, the name gets 0 and the registry is marked full instead.
InternationalNumber internationalNumber(IdRegistry& registry, std::string_view name);

// The registry to store: the bytes read, a line end if their last line had none, the lines
// added; handed over in those pieces, or as one string.
void writeRegistryWithAddedLines(std::string_view bytesRead, const IdRegistry& registry,
                                 const platform::ByteSink& sink);
std::string registryWithAddedLines(std::string_view bytesRead, const IdRegistry& registry);

}  // namespace palvio::intrat
