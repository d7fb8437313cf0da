/*
 * Settles which directory entry a DOS name means, and builds and recognises the layer's own
 * temporary names. Both look-ups fold case through lowerAscii: matchDosName scans the entries on
 * each call, while DosNameListing indexes them by folded name, so add and remove must follow every
 * change to the directory.
 */
#include "platform/file_names.h"

#include <algorithm>

namespace palvio::platform {

namespace {
constexpr std::string_view kTemporaryPrefix = ".palvio-tmp-";

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool sameDosName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::optional<std::string> matchDosName(std::span<const std::string> entries,
                                        std::string_view dosName) {
  if (std::ranges::find(entries, dosName) != entries.end()) return std::string(dosName);
  const std::string* best = nullptr;
  for (const std::string& entry : entries) {
    // With "foo" and "FOO" present, "Foo" gives "FOO", since 'F' (70) sorts before 'f' (102).
    if (sameDosName(entry, dosName) && (best == nullptr || entry < *best)) best = &entry;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

namespace {
std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = lowerAscii(c);
  return folded;
}
}  // namespace

DosNameListing::DosNameListing(std::span<const std::string> entries) {
  for (const std::string& entry : entries) add(entry);
}

std::optional<std::string> DosNameListing::match(std::string_view dosName) const {
  const auto found = byFoldedName_.find(foldedName(dosName));
  if (found == byFoldedName_.end()) return std::nullopt;
  // The set has a first element because remove() drops a key along with its last entry.
  return *found->second.begin();
}

void DosNameListing::add(std::string_view entry) {
  byFoldedName_[foldedName(entry)].emplace(entry);
}

void DosNameListing::remove(std::string_view entry) {
  const auto found = byFoldedName_.find(foldedName(entry));
  if (found == byFoldedName_.end()) return;
  found->second.erase(std::string(entry));
  if (found->second.empty()) byFoldedName_.erase(found);
}

std::string temporaryName(unsigned processId, unsigned counter) {
  // The dash between the numbers keeps 1 and 23 apart from 12 and 3.
  return std::string(kTemporaryPrefix) + std::to_string(processId) + "-" + std::to_string(counter);
}

std::string spareName(std::string_view entry) {
  // No process number is a word: it cannot be a temporary name of a replacement.
  return std::string(kTemporaryPrefix) + "old-" + std::string(entry);
}

bool isTemporaryName(std::string_view name) {
  // The bare prefix does not count. DataDir::removeStaleTemporaries deletes whatever passes here,
  // spares included.
  return name.size() > kTemporaryPrefix.size() && name.starts_with(kTemporaryPrefix);
}

}  // namespace palvio::platform
