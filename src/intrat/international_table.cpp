/*
 * Builds the table in one forward pass over the report text. The title is copied, lines are
 * skipped up to the first round header, and from there each line is either a header, which
 * separates rounds, or a game, which becomes one row. Numbers come from the caller's lookup while
 * rows are written, and names it reports as new are set aside and listed at the end. Nothing is
 * kept between calls, so the same report can be run through twice with different lookups.
 */
#include "intrat/international_table.h"

#include <vector>

#include "core/game_result.h"
#include "core/records.h"
#include "reports/results_report.h"
#include "reports/text_format.h"
#include "text/text_line.h"

namespace palvio::intrat {

namespace {

constexpr std::size_t kGameLineWidth = reports::kWhiteNameColumn + kRegistryNameWidth;
// "**-B-Y-E-**", the BYE text without its padding.
constexpr std::string_view kByeMark = core::kByeText.substr(0, core::kByeText.find(' '));

struct NewPlayer {
  std::int16_t number;
  std::string name;
};

bool isRoundHeader(std::string_view line) {
  return line.find(reports::kRoundMark) != std::string_view::npos;
}

bool isStandingsHeader(std::string_view line) {
  return line.find(reports::kStandingsMark) != std::string_view::npos;
}

// A game not played shows the marks "FV" and "FP" in place of the discs: it is no result to
// export.
bool isUnplayedScore(std::string_view line) {
  auto field = [&](std::size_t column) {
    return core::DiscField{line[column], line[column + 1], '\0'};
  };
  return core::holdsUnplayedMark(field(reports::kBlackDiscsColumn)) &&
         core::holdsUnplayedMark(field(reports::kWhiteDiscsColumn));
}

// A skipped game returns before either lookup, so a player with no other games gets no number.
void appendGame(std::string& table, std::vector<NewPlayer>& newPlayers, std::string line,
                const NumberLookup& lookup) {
  // Pad before taking the views below: resizing may move the characters they point to.
  if (line.size() < kGameLineWidth) line.resize(kGameLineWidth, ' ');
  const std::string_view text(line);
  const auto black = text.substr(reports::kBlackNameColumn, kRegistryNameWidth);
  const auto white = text.substr(reports::kWhiteNameColumn, kRegistryNameWidth);
  if (black.find(kByeMark) != std::string_view::npos ||
      white.find(kByeMark) != std::string_view::npos || isUnplayedScore(text))
    return;
  auto numberOf = [&](std::string_view name) {
    const InternationalNumber found = lookup(name);
    // No check for repeats here: a player is listed once only because the lookup says new once.
    if (found.isNew) newPlayers.push_back({found.number, std::string(name)});
    return found.number;
  };
  // Separate statements fix the order of the lookups, and with it which player gets the lower new
  // number.
  const std::int16_t blackNumber = numberOf(black);
  const std::int16_t whiteNumber = numberOf(white);
  const int blackDiscs = text::parseColumnInt(text, reports::kBlackDiscsColumn);
  const int whiteDiscs = text::parseColumnInt(text, reports::kWhiteDiscsColumn);
  table += ' ';
  reports::appendNumber(table, blackNumber, 4);
  // Numbers 12 and 345 with discs 40 to 24 give "   12 >  345".
  table += blackDiscs < whiteDiscs ? " < " : blackDiscs > whiteDiscs ? " > " : " = ";
  reports::appendNumber(table, whiteNumber, 4);
  table += '\n';
}

}  // namespace

std::string buildInternationalTable(std::string_view results, const NumberLookup& lookup,
                                    const RoundProgress& progress) {
  text::TextReader reader(results);
  // readTextLine skips empty lines, so an empty line means the end of the report.
  auto nextLine = [&] { return text::readTextLine(reader, text::kTextLineMax); };

  std::string table = nextLine();
  table += "\n\n";

  std::string line = nextLine();
  while (!line.empty() && !isRoundHeader(line)) line = nextLine();
  const bool hasGames = !line.empty() && !isStandingsHeader(line);

  std::vector<NewPlayer> newPlayers;
  if (hasGames) {
    int counter = 0;
    for (line = nextLine(); !line.empty(); line = nextLine()) {
      if (!isRoundHeader(line)) {
        appendGame(table, newPlayers, std::move(line), lookup);
        continue;
      }
      // Tested only on lines that carry the round mark too.
      const bool standings = isStandingsHeader(line);
      if (!standings) table += '\n';
      // The first header was consumed above, so with five rounds the later headers report 1 to 4
      // and the standings header 5.
      progress(++counter);
      if (standings) break;
    }
  }

  if (!newPlayers.empty()) table += "\n\n New Players :\n\n";
  for (const auto& player : newPlayers) {
    table += ' ';
    reports::appendNumber(table, player.number, 0);
    table += ' ';
    table += player.name;
    table += '\n';
  }
  return table;
}

}  // namespace palvio::intrat
