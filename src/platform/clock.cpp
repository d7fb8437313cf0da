/*
 * Reads the system time and reduces the kernel's memory figures to a single number. The parsers
 * work on text handed to them: lineValue finds a line by its prefix, and number accepts a value
 * only as a whole, so malformed text becomes nullopt instead of a partial figure.
 * largestFreeBlockOf then takes the minimum over the figures that are present.
 */
#include "platform/clock.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace palvio::platform {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The whole of `text` as a decimal number.
std::optional<std::uint64_t> number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end is compared too: "12x" is
  // refused, as are an empty text and a number too large for 64 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The rest of the line that starts with `key`, trimmed.
std::optional<std::string_view> lineValue(std::string_view text, std::string_view key) {
  for (std::size_t start = 0; start < text.size();) {
    // A last line without a newline ends at the end of the text; start then passes the size and
    // the loop stops.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (line.starts_with(key)) return trimmed(line.substr(key.size()));
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> kilobytes(std::string_view value) {
  if (!value.ends_with("kB")) return std::nullopt;
  const std::optional<std::uint64_t> count = number(trimmed(value.substr(0, value.size() - 2)));
  // Refuses counts whose product with 1024 would wrap around; 123 kB gives 125952.
  if (!count || *count > UINT64_MAX / 1024) return std::nullopt;
  return *count * 1024;
}

std::uint64_t headroom(std::uint64_t limit, std::uint64_t used) {
  // The subtraction is unsigned and would wrap to a huge headroom if usage exceeded the limit.
  return used >= limit ? 0 : limit - used;
}

}  // namespace

std::int64_t SystemClock::secondsSinceEpoch() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

std::uint64_t largestFreeBlockOf(const MemoryFigures& figures) {
  // Kept optional so that a real headroom of 0 is told apart from having no figure yet.
  std::optional<std::uint64_t> smallest;
  const auto consider = [&](std::uint64_t value) {
    smallest = smallest ? std::min(*smallest, value) : value;
  };
  if (figures.available) consider(*figures.available);
  for (const auto& level : figures.cgroupLevels) consider(headroom(level.limit, level.used));
  // A limit without its usage, or the reverse, gives no headroom and is left out.
  if (figures.addressSpaceLimit && figures.addressSpaceUsed) {
    consider(headroom(*figures.addressSpaceLimit, *figures.addressSpaceUsed));
  }
  if (figures.dataLimit && figures.dataUsed)
    consider(headroom(*figures.dataLimit, *figures.dataUsed));
  return smallest.value_or(0);
}

std::optional<std::uint64_t> memAvailableFromMeminfo(std::string_view meminfo) {
  const std::optional<std::string_view> value = lineValue(meminfo, "MemAvailable:");
  return value ? kilobytes(*value) : std::nullopt;
}

std::optional<std::uint64_t> kilobyteFieldFromStatus(std::string_view status,
                                                     std::string_view field) {
  // The colon keeps a field from matching a longer name that begins the same way.
  const std::optional<std::string_view> value = lineValue(status, std::string(field) + ":");
  return value ? kilobytes(*value) : std::nullopt;
}

std::optional<std::string> cgroupPathFromProcCgroup(std::string_view procCgroup) {
  const std::optional<std::string_view> path = lineValue(procCgroup, "0::");
  if (!path || !path->starts_with('/')) return std::nullopt;
  return std::string(*path);
}

std::optional<std::uint64_t> cgroupMemoryValue(std::string_view text) {
  // Trimming removes a trailing newline, which number would otherwise refuse.
  return number(trimmed(text));
}

}  // namespace palvio::platform
