// Reading report text back in the tests: lines split at CR LF, and fixed-width cells.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace palvio::testing {

// The lines of a CR LF text, without their line ends; a text ending in CR LF gives no empty
// last line.
inline std::vector<std::string> crlfLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline std::string cell(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace palvio::testing
