// The number registry read the literal way: the whole file read again, line by line, for
// every name looked up, and a new line appended at once. It is the reference the indexed
// registry is checked against, and the benchmark's baseline.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "intrat/id_registry.h"
#include "text/text_line.h"

namespace palvio::testing {

inline bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return fold(x) == fold(y); });
}

// `registry` is the file's bytes; a new line is appended to it, after the line end its last
// line may lack. A registry whose highest number is 9999 or more has no number to give: 0, and
// nothing is appended.
inline intrat::InternationalNumber literalInternationalNumber(std::string& registry,
                                                              std::string_view name) {
  text::TextReader reader(registry);
  std::int16_t highest = 0;
  while (!reader.endOfFile()) {
    const std::string line = text::readTextLine(reader, 79);
    if (line.empty() && reader.endOfFile()) break;
    const std::string padded = text::padOrCut(line, 27);
    // strtol saturates: a number past 16 bits counts as the largest there is.
    const auto number = static_cast<std::int16_t>(
        std::clamp<long>(std::strtol(padded.c_str(), nullptr, 10), INT16_MIN, INT16_MAX));
    highest = std::max(highest, number);
    if (sameIgnoringAsciiCase(std::string_view(padded).substr(5), name)) return {number, false};
  }
  if (highest >= 9999) return {0, true};
  const auto number = static_cast<std::int16_t>(highest + 1);
  if (!registry.empty() && registry.back() != '\n' && registry.back() != '\r') registry += '\n';
  char line[80];
  std::snprintf(line, sizeof line, "%4d %s\n", number, std::string(name).c_str());
  registry += line;
  return {number, true};
}

}  // namespace palvio::testing
