/*
 * Turns entrants, results and round numbers into the names, links, file names and cell texts that
 * pages and CSV files are put together from. Each function works from its arguments alone, and
 * entrant lookups check their index first, so one outside the field gives "?" or false instead of
 * a read past a vector. Names stay plain UTF-8 until the caller passes them through escapeHtml or
 * spreadsheetText. Page names and the hrefs to them come from the same functions, so both change
 * together.
 */
#include "web/html_text.h"

#include "core/game_result.h"
#include "core/slot_text.h"
#include "core/withdrawals.h"
#include "platform/cp437.h"

namespace palvio::web {

namespace {

// Pads with zeros, so that file names sort in round order: 7 gives "007", while 1000 stays whole.
std::string threeDigits(int value) {
  std::string text = std::to_string(value);
  return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

}  // namespace

// Working byte by byte leaves UTF-8 intact, since bytes of multi-byte characters never equal these
// four. An apostrophe passes unchanged, so attribute values must stand in double quotes.
std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string slotName(const core::EntrantName& slot) {
  if (core::isByeEntry(slot)) return "BYE";
  std::string_view text = core::slotText(slot);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return platform::cp437ToUtf8(text);
}

bool inField(const SiteInput& input, int entrant) {
  return entrant >= 0 && entrant < input.entrantCount;
}

std::string entrantName(const SiteInput& input, int entrant) {
  if (!inField(input, entrant) || entrant >= static_cast<int>(input.names.size())) return "?";
  return input.names[static_cast<std::size_t>(entrant)];
}

// The tests run left to right: the roster is indexed only after the field and size checks pass.
bool isBye(const SiteInput& input, int entrant) {
  const int slot = input.teamMode ? core::teamSlot(entrant) : entrant;
  return inField(input, entrant) && slot < static_cast<int>(input.roster.size()) &&
         core::isByeEntry(input.roster[static_cast<std::size_t>(slot)]);
}

bool isWithdrawnPlayer(const SiteInput& input, int entrant, int round) {
  return !isBye(input, entrant) && core::isWithdrawnBy(input.withdrawals, entrant, round);
}

// Ask isWithdrawnPlayer first: whoever is not absent gets "ritirato", even an entrant still
// playing. The crosstable cuts the word to three bytes, so both words must stay ASCII there.
std::string outWord(const SiteInput& input, int entrant, int round) {
  return core::isAbsentIn(input.withdrawals, entrant, round) ? "assente" : "ritirato";
}

std::string spreadsheetText(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Text that is empty or all spaces must leave here, as front() below needs a character.
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  constexpr std::string_view kFormulaLeads = "=+-@\t\r";
  if (kFormulaLeads.find(text.front()) == std::string_view::npos) return std::string(text);
  // The apostrophe keeps a spreadsheet from reading the cell as a formula: "  -5 " becomes "'-5".
  return "'" + std::string(text);
}

std::string number(int value) {
  return std::to_string(value);
}

std::string signedNumber(int value) {
  return (value >= 0 ? "+" : "") + std::to_string(value);
}

bool discsEntered(const core::PairingRecord& record) {
  return core::decodeGameResult(record).entered();
}

// Empty until a result is entered; an unplayed game gives its two-character mark instead of a
// count.
std::string discText(const core::PairingRecord& record, bool black) {
  const core::GameResult result = core::decodeGameResult(record);
  if (!result.entered()) return {};
  if (result.isUnplayed()) {
    const core::DiscField mark = core::discField(result, black);
    return {mark[0], mark[1]};
  }
  return std::to_string(black ? result.blackDiscs() : result.whiteDiscs());
}

std::string roundPageName(int round) {
  return "turno-" + threeDigits(round) + ".html";
}

std::string standingsPageName(int round) {
  return "classifica-" + threeDigits(round) + ".html";
}

// Entrants count from 0 but pages from 1: entrant 0 gets "giocatore-001.html".
std::string entrantPageName(bool teamMode, int entrant) {
  return (teamMode ? "squadra-" : "giocatore-") + threeDigits(entrant + 1) + ".html";
}

std::string entrantPageName(const SiteInput& input, int entrant) {
  return entrantPageName(input.teamMode, entrant);
}

std::string blockPageName(std::string_view series, RoundBlock block) {
  return std::string(series) + "turni-" + threeDigits(block.first) + "-" + threeDigits(block.last) +
         ".html";
}

std::string entrantBlockSeries(bool teamMode, int entrant) {
  std::string name = entrantPageName(teamMode, entrant);
  // Must cut the very ending entrantPageName adds: "squadra-002.html" becomes the series
  // "squadra-002-".
  name.resize(name.size() - std::string_view(".html").size());
  return name + "-";
}

std::string entrantBlockSeries(const SiteInput& input, int entrant) {
  return entrantBlockSeries(input.teamMode, entrant);
}

std::string earlierBlockLinks(const SiteInput& input, std::string_view series) {
  const std::vector<RoundBlock> blocks = earlierBlocks(input);
  if (blocks.empty()) return {};
  std::string links = "<p>Turni precedenti:";
  // Only the block starting at round 1 goes without a comma, giving "1-10, 11-20".
  for (const RoundBlock& block : blocks)
    links += (block.first == 1 ? " <a href=\"" : ", <a href=\"") + blockPageName(series, block) +
             "\">" + number(block.first) + "-" + number(block.last) + "</a>";
  return links + ".</p>\n";
}

const std::string& entrantLink(const SiteInput& input, int entrant) {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kUnknown = "?";
  if (!inField(input, entrant) || entrant >= static_cast<int>(input.links.size())) return kUnknown;
  return input.links[static_cast<std::size_t>(entrant)];
}

std::string boardPlayerLink(const SiteInput& input, int slot) {
  if (slot < 0 || slot >= static_cast<int>(input.roster.size())) return "?";
  const std::string name = escapeHtml(slotName(input.roster[static_cast<std::size_t>(slot)]));
  const int team = core::teamOfSlot(slot);
  if (isBye(input, team)) return name;
  return "<a href=\"" + entrantPageName(input, team) + "\">" + name + "</a>";
}

}  // namespace palvio::web
