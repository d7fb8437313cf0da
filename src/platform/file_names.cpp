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
    if (sameDosName(entry, dosName) && (best == nullptr || entry < *best)) best = &entry;
  }
  if (best == nullptr) return std::nullopt;
  return *best;
}

std::string temporaryName(unsigned processId, unsigned counter) {
  return std::string(kTemporaryPrefix) + std::to_string(processId) + "-" + std::to_string(counter);
}

bool isTemporaryName(std::string_view name) {
  return name.size() > kTemporaryPrefix.size() && name.starts_with(kTemporaryPrefix);
}

}  // namespace palvio::platform
