#include "intrat/id_registry.h"

#include <algorithm>

#include "rating/text_line.h"
#include "reports/text_format.h"

namespace palvio::intrat {

namespace {

constexpr std::size_t kLineWidth = 27;
constexpr std::size_t kNameColumn = 5;
constexpr std::size_t kMaxLine = 79;

std::string nameKey(std::string_view name) {
  std::string key = rating::padOrCut(name, kRegistryNameWidth);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// One line as every reader takes it: padded or cut to 27, number from column 0, name from 5.
void indexLine(IdRegistry& registry, std::string_view line) {
  const std::string padded = rating::padOrCut(line, kLineWidth);
  const std::int16_t number = rating::parseColumnInt(padded, 0);
  registry.highest = std::max(registry.highest, number);
  registry.numbers.emplace(nameKey(std::string_view(padded).substr(kNameColumn)), number);
}

}  // namespace

IdRegistry indexIdRegistry(std::string_view bytes) {
  IdRegistry registry;
  rating::TextReader reader(bytes);
  for (std::string line = rating::readTextLine(reader, kMaxLine); !line.empty();
       line = rating::readTextLine(reader, kMaxLine))
    indexLine(registry, line);
  registry.lastLineUnended = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
  return registry;
}

InternationalNumber internationalNumber(IdRegistry& registry, std::string_view name) {
  if (auto found = registry.numbers.find(nameKey(name)); found != registry.numbers.end())
    return {found->second, false};
  if (registry.highest >= kHighestNumber) {
    registry.full = true;
    return {0, true};
  }
  const auto number = static_cast<std::int16_t>(registry.highest + 1);
  std::string line;
  reports::appendNumber(line, number, 4);
  line += ' ';
  line += name;
  rating::TextReader asReadBack(line);
  indexLine(registry, rating::readTextLine(asReadBack, kMaxLine));
  registry.addedLines += line;
  registry.addedLines += '\n';
  return {number, true};
}

std::string registryWithAddedLines(std::string_view bytesRead, const IdRegistry& registry) {
  std::string bytes(bytesRead);
  if (registry.lastLineUnended && !registry.addedLines.empty()) bytes += '\n';
  bytes += registry.addedLines;
  return bytes;
}

}  // namespace palvio::intrat
