#include "rating/report_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "rating/rating_fixture.h"

namespace palvio::rating {
namespace {

using testing::ratingReport;
using testing::ReportBlock;
using testing::rosterName;

void expectSameBlocks(const ReportBlocks& got, const ReportBlocks& expected) {
  EXPECT_EQ(got.title, expected.title);
  ASSERT_EQ(got.records.size(), expected.records.size());
  for (std::size_t i = 0; i < got.records.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(got.records[i].hasName, expected.records[i].hasName);
    EXPECT_EQ(got.records[i].name, expected.records[i].name);
    EXPECT_EQ(got.records[i].firstGame, expected.records[i].firstGame);
    EXPECT_EQ(got.records[i].gameCount, expected.records[i].gameCount);
    EXPECT_EQ(got.records[i].closed, expected.records[i].closed);
  }
  ASSERT_EQ(got.games.size(), expected.games.size());
  for (std::size_t i = 0; i < got.games.size(); ++i) {
    EXPECT_EQ(got.games[i].opponent, expected.games[i].opponent) << "game " << i;
    EXPECT_EQ(got.games[i].discDiff, expected.games[i].discDiff) << "game " << i;
  }
  EXPECT_EQ(got.opponentKeys, expected.opponentKeys);
}

ReportBlocks parsedInPieces(std::string_view report, const std::vector<std::size_t>& cuts) {
  ReportParser parser;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    parser.add(report.substr(from, cut - from));
    from = cut;
  }
  parser.add(report.substr(from));
  return parser.finish();
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// However the report's bytes are split as they are read, the parse is the one of the whole
// report: lines cut between their CR and LF, a TAB, a control byte or a line end at a
// piece's edge, a report whose end cuts a block or a line.
TEST(ReportParser, PiecesSplitAnywhereParseAsTheWholeReport) {
  const std::string rossi = rosterName("Rossi Mario", 'A', "FORL");
  const std::string bianchi = rosterName("Bianchi Luca", 'B');
  const std::string solo = rosterName("Neri Paolo", 'S');
  const std::string report =
      ratingReport("Torneo di Prova", {{rossi, {{bianchi, 12}, {solo, -4}, {bianchi, -30}}},
                                       {bianchi, {{rossi, -12}, {rossi, 30}}},
                                       {solo, {{rossi, 4}}}});
  const std::string withLongLine =
      replaced(report, "Numero Partecipanti", std::string(100, 'x') + " Numero Partecipanti");
  const std::string cases[] = {
      report,
      report.substr(0, report.size() - 2),  // no line end after the last separator
      report.substr(0, report.find(bianchi, report.find(bianchi) + 1) + 5),  // a block cut off
      replaced(report, "\r\n", "\n"),
      replaced(report, "\r\n", "\r"),
      replaced(replaced(report, "   Bianchi", "\tBianchi"), "\r\n\r\n", "\r\n\x01\r\n"),
      withLongLine,
      "Torneo senza giocatori",
      "",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const ReportBlocks whole = parseRatingReport(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      expectSameBlocks(parsedInPieces(text, {cut}), whole);
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t cut = 1; cut < text.size(); ++cut) everyByte.push_back(cut);
    expectSameBlocks(parsedInPieces(text, everyByte), whole);
  }
}

// A block's lines are told by a run of 15 dashes anywhere on a line: fewer, or dashes broken
// by another character, are no separator.
TEST(ReportParser, SeparatorsAreRunsOfFifteenDashesAnywhereOnTheLine) {
  struct Case {
    std::string separator;
    std::size_t records;
  };
  const Case cases[] = {
      {std::string(43, '-'), 2},
      {std::string(15, '-'), 2},
      {std::string(16, ' ') + std::string(15, '-'), 2},  // the run from column 16 to 30
      {std::string(60, ' ') + std::string(15, '-'), 2},
      {std::string(14, '-'), 0},
      {std::string(14, '-') + "+" + std::string(14, '-') + "+" + std::string(14, '-'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.separator);
    std::string report = "Torneo\r\n\r\n";
    for (const char* name : {"Rossi Mario", "Bianchi Luca"})
      report += c.separator + "\r\n" + rosterName(name) + "\r\n" + c.separator + "\r\n   " +
                rosterName("Verdi Anna") + " : +4\r\n" + c.separator + "\r\n\r\n";
    const ReportBlocks blocks = parseRatingReport(report);
    EXPECT_EQ(blocks.records.size(), c.records);
    if (c.records == 0) continue;
    EXPECT_EQ(std::string_view(blocks.records[1].name.data(), 12), "Bianchi Luca");
    EXPECT_EQ(blocks.records[1].gameCount, 1);
  }
}

// Reading stops after the 300th record, whichever piece it falls in.
TEST(ReportParser, StopsAfterTheLastRecordInAnyPiece) {
  std::vector<ReportBlock> blocks;
  for (int i = 0; i < 305; ++i)
    blocks.push_back(
        {rosterName("Giocatore " + std::to_string(i)), {{rosterName("Rossi Mario", 'A'), i % 7}}});
  const std::string report = ratingReport("Torneo", blocks);
  const ReportBlocks whole = parseRatingReport(report);
  ASSERT_EQ(whole.records.size(), 300u);
  for (std::size_t size : {1u, 7u, 64u, 4096u}) {
    SCOPED_TRACE("pieces of " + std::to_string(size));
    std::vector<std::size_t> cuts;
    for (std::size_t cut = size; cut < report.size(); cut += size) cuts.push_back(cut);
    expectSameBlocks(parsedInPieces(report, cuts), whole);
  }
}

}  // namespace
}  // namespace palvio::rating
