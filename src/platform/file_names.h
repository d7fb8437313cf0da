// Names in the data directory: DOS names matched ignoring case, and the names of the
// temporary files a replacement writes before it renames them into place.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace palvio::platform {

// ASCII letters compared without case; every other byte as it is.
bool sameDosName(std::string_view a, std::string_view b);

// The entry that `dosName` names: the exact spelling when present, else the smallest (in
// byte order, so the choice does not depend on the directory's order) of those that match
// ignoring case; nullopt when none does.
std::optional<std::string> matchDosName(std::span<const std::string> entries,
                                        std::string_view dosName);

// The entries of a directory by DOS name, for resolving many names from one listing: the
// same answers as matchDosName on the same entries, kept up to date as entries come and go.
class DosNameListing {
 public:
  explicit DosNameListing(std::span<const std::string> entries);
  // What matchDosName would answer for a name not present as spelt.
  std::optional<std::string> match(std::string_view dosName) const;
  void add(std::string_view entry);
  void remove(std::string_view entry);

 private:
  // Folded name -> every entry with it, in byte order (the first is the one chosen).
  std::unordered_map<std::string, std::set<std::string>> byFoldedName_;
};

// A temporary name no DOS name can collide with (".palvio-tmp-" and a suffix).
std::string temporaryName(unsigned processId, unsigned counter);
// The name under which a file's previous contents wait to be written over by its next
// replacement, in a folder that is not synced (DataDir::setDurable); a temporary name too.
std::string spareName(std::string_view entry);
bool isTemporaryName(std::string_view name);

}  // namespace palvio::platform
