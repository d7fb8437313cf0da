#include "intrat/tournament_numbers.h"

#include <algorithm>

#include "reports/text_format.h"
#include "text/case_fold.h"
#include "text/text_line.h"

namespace palvio::intrat {

namespace {

constexpr std::size_t kNameColumn = 5;
constexpr std::size_t kTitleColumn = kNameColumn + kRegistryNameWidth + 1;
// A title is a line of Risult.TXT, at most 79 characters: with the number and the name before
// it a line stays below this.
constexpr std::size_t kRecordLineMax = 160;

std::string folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = text::lowerAscii(c);
  return out;
}

std::string_view withoutTrailingSpaces(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// A number and a name as the sets hold them.
std::string entryKey(std::int16_t number, std::string_view name) {
  return std::to_string(number) + '|' + folded(text::padOrCut(name, kRegistryNameWidth));
}

}  // namespace

TournamentNumbers::TournamentNumbers(std::string_view record, std::string_view title)
    : title_(title) {
  const std::string wanted = folded(withoutTrailingSpaces(title));
  for (const std::string& line : text::readTextLines(record, kRecordLineMax)) {
    if (line.size() < kTitleColumn) continue;
    // The registry's numbers run from 1 to 9999; no other can belong to a player.
    const std::int32_t number = text::parseColumnLong(line, 0);
    if (number < 1 || number > kHighestNumber) continue;
    if (folded(withoutTrailingSpaces(std::string_view(line).substr(kTitleColumn))) != wanted)
      continue;
    given_.insert(entryKey(static_cast<std::int16_t>(number),
                           std::string_view(line).substr(kNameColumn, kRegistryNameWidth)));
  }
}

InternationalNumber TournamentNumbers::numberOf(IdRegistry& registry, std::string_view name) {
  InternationalNumber found = internationalNumber(registry, name);
  if (found.number == 0) return found;  // the registry is full: the run is refused
  const std::string key = entryKey(found.number, name);
  if (found.isNew && given_.insert(key).second) {
    reports::appendNumber(addedLines_, found.number, 4);
    addedLines_ += ' ';
    addedLines_ += text::padOrCut(name, kRegistryNameWidth);
    addedLines_ += ' ';
    addedLines_ += title_;
    addedLines_ += '\n';
  }
  found.isNew = given_.contains(key) && listed_.insert(key).second;
  return found;
}

std::string resultsTitle(std::string_view results) {
  text::TextReader reader(results);
  return text::readTextLine(reader, text::kTextLineMax);
}

std::string recordWithAddedLines(std::string_view bytesRead, std::string_view addedLines) {
  std::string bytes(bytesRead);
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r' && !addedLines.empty())
    bytes += '\n';
  bytes += addedLines;
  return bytes;
}

}  // namespace palvio::intrat
