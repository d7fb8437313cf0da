/*
 * Checks the rating table built from a tournament's results report, mostly byte for byte. Small
 * helpers compose both sides: a report in fixed columns with CR LF line ends, and the table,
 * registry lines and list of new players with plain line feeds. Most tests pass the report to
 * buildInternationalTable, whose name callback looks up, and where needed adds, a number in a
 * registry the test owns. The last test goes through exportInternationalTable instead and feeds
 * the lines it returns into a second export.
 */
#include "intrat/international_table.h"

#include <gtest/gtest.h>

#include <random>

#include "intrat/international_export.h"
#include "intrat/literal_registry.h"
#include "intrat/tournament_numbers.h"

namespace palvio::intrat {
namespace {

std::string cell(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// The columns matter to whoever reads the line: black's name starts at 0, black's score at 25,
// white's score at 29 and white's name at 33. A score of other than two characters moves what
// follows it.
std::string gameLine(std::string_view black, std::string_view blackDiscs,
                     std::string_view whiteDiscs, std::string_view white) {
  return cell(black, 23) + "  " + std::string(blackDiscs) + "--" + std::string(whiteDiscs) + "  " +
         cell(white, 23);
}

// A results report as the tournament writes it: title, count, the rounds, the standings.
std::string resultsReport(const std::vector<std::vector<std::string>>& rounds) {
  std::string out = cell("Torneo di Prova", 69) + "\r\n\r\nNumero Partecipanti : 4\r\n\r\n";
  for (std::size_t r = 0; r < rounds.size(); ++r) {
    out += "\r\n*********************** TURNO  " + std::to_string(r + 1) +
           " ***********************\r\n\r\n";
    for (const auto& line : rounds[r]) out += line + "\r\n";
  }
  out += "\r\n\r\n**************************** Classifica finale *****************************\r\n";
  out += " Pos   Nome Giocatore                Punti    Buholz    Sc. Buholz   Pedine\r\n";
  out += std::string(76, '-') + "\r\n";
  out += "  1\xF8   Rossi Mario                     2         2           0        +16\r\n";
  return out;
}

const std::string kTitle = cell("Torneo di Prova", 69) + "\n\n";

struct TableCase {
  const char* what;
  std::string registry;
  std::string results;
  std::string table;
  std::string registryAfter;  // empty: unchanged
};

std::string registryLine(int number, std::string_view name) {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%4d ", number);
  return prefix + cell(name, 22) + "\n";
}

std::string newPlayers(const std::vector<std::pair<int, std::string>>& players) {
  std::string out = "\n\n New Players :\n\n";
  for (const auto& [number, name] : players)
    out += " " + std::to_string(number) + " " + cell(name, 22) + "\n";
  return out;
}

TEST(InternationalTableTest, Cases) {
  const std::string known =
      registryLine(1, "Rossi Mario") + registryLine(2, "Bianchi Luca") + registryLine(7, "Verdi");
  const std::string bye = "**-B-Y-E-**";
  // Numbers are given black first, then white, down the report. With an empty registry, A against
  // B takes 1 and 2, C against A takes 3, and D takes 4. With 1, 2 and 7 stored, the first
  // newcomer gets 8, the highest plus one and not a gap. Bianchi Lu is a newcomer beside Bianchi
  // Luc because the padding is compared too. Games against the BYE or not played must not ask for
  // a number, since asking would already add Nuovo to the registry.
  const TableCase cases[] = {
      {"won, drawn and lost by black", known,
       resultsReport({{gameLine("Rossi Mario", "40", "24", "Bianchi Luca"),
                       gameLine("Verdi", "32", "32", "Rossi Mario"),
                       gameLine("Bianchi Luca", "20", "44", "Verdi")}}),
       kTitle + "    1 >    2\n    7 =    1\n    2 <    7\n", ""},
      {"unentered scores are a draw", known,
       resultsReport({{gameLine("Rossi Mario", "..", "..", "Bianchi Luca")}}),
       kTitle + "    1 =    2\n", ""},
      {"a game against the BYE gives no line and no number", known,
       resultsReport({{gameLine("Rossi Mario", "40", "24", "Bianchi Luca"),
                       gameLine("Nuovo", "64", "00", bye), gameLine(bye, "00", "64", "Nuovo")}}),
       kTitle + "    1 >    2\n", ""},
      {"a game not played gives no line and no number", known,
       resultsReport(
           {{gameLine("Rossi Mario", "40", "24", "Bianchi Luca"),
             gameLine("Nuovo", "FV", "FP", "Verdi"), gameLine("Verdi", "FP", "FP", "Nuovo"),
             gameLine("Bianchi Luca", "FP", "FV", "Rossi Mario")}}),
       kTitle + "    1 >    2\n", ""},
      {"a new player is numbered once and listed once", known,
       resultsReport({{gameLine("Nuovo Arrivato", "40", "24", "Rossi Mario")},
                      {gameLine("Bianchi Luca", "40", "24", "Nuovo Arrivato")},
                      {gameLine("NUOVO ARRIVATO", "33", "31", "Verdi")}}),
       kTitle + "    8 >    1\n\n    2 >    8\n\n    8 >    7\n" +
           newPlayers({{8, "Nuovo Arrivato"}}),
       known + registryLine(8, "Nuovo Arrivato")},
      {"registry names matched ignoring case, with their trailing spaces",
       registryLine(3, "ROSSI MARIO") + "   4 Bianchi Luca\n" + registryLine(5, "Bianchi Luc"),
       resultsReport({{gameLine("rossi mario", "40", "24", "Bianchi Luca"),
                       gameLine("Bianchi Lu", "40", "24", "Bianchi Luc")}}),
       kTitle + "    3 >    4\n    6 >    5\n" + newPlayers({{6, "Bianchi Lu"}}),
       registryLine(3, "ROSSI MARIO") + "   4 Bianchi Luca\n" + registryLine(5, "Bianchi Luc") +
           registryLine(6, "Bianchi Lu")},
      {"an empty registry numbers from 1", "",
       resultsReport({{gameLine("A", "40", "24", "B"), gameLine("C", "10", "54", "A")},
                      {gameLine("D", "40", "24", "C")}}),
       kTitle + "    1 >    2\n    3 <    1\n\n    4 >    3\n" +
           newPlayers({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}}),
       registryLine(1, "A") + registryLine(2, "B") + registryLine(3, "C") + registryLine(4, "D")},
      {"no round", known, resultsReport({}), kTitle, ""},
      {"no asterisk line", known, "Titolo\r\nNumero Partecipanti : 4\r\n\r\nRossi  40--24  X\r\n",
       "Titolo\n\n", ""},
      {"empty report", known, "", "\n\n", ""},
      {"report cut off inside a round", known,
       cell("T", 5) + "\r\n\r\n*********************** TURNO  1 ***********************\r\n" +
           gameLine("Rossi Mario", "40", "24", "Bianchi Luca") + "\r\n" +
           gameLine("Verdi", "10", "54", "Rossi Mario"),
       cell("T", 5) + "\n\n    1 >    2\n    7 <    1\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IdRegistry registry = indexIdRegistry(c.registry);
    // The registry is captured by reference: numbers added during one table must be seen by its
    // later games and by the comparison of the stored bytes below.
    const std::string table = buildInternationalTable(
        c.results, [&](std::string_view name) { return internationalNumber(registry, name); },
        [](int) {});
    EXPECT_EQ(table, c.table);
    EXPECT_EQ(registryWithAddedLines(c.registry, registry),
              c.registryAfter.empty() ? c.registry : c.registryAfter);
  }
}

// Three rounds and the standings make four asterisk lines. The first reports nothing and the other
// three report 1, 2 and 3; the empty second round is counted like the others.
TEST(InternationalTableTest, ShowsTheCounterAtEachLaterRoundAndAtTheStandings) {
  std::vector<int> shown;
  IdRegistry registry;
  buildInternationalTable(
      resultsReport({{gameLine("A", "40", "24", "B")}, {}, {gameLine("B", "40", "24", "A")}}),
      [&](std::string_view name) { return internationalNumber(registry, name); },
      [&](int counter) { shown.push_back(counter); });
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
}

// However many players are new, each is listed.
TEST(InternationalTableTest, ListsEveryNewPlayer) {
  std::vector<std::string> games;
  std::vector<std::pair<int, std::string>> expected;
  for (int g = 0; g < 60; ++g) {
    const std::string black = "Nero " + std::to_string(g), white = "Bianco " + std::to_string(g);
    games.push_back(gameLine(black, "40", "24", white));
    // Game g brings two unknown names, so black takes 2g + 1 and white 2g + 2; the last game, g =
    // 59, gives 119 and 120.
    expected.push_back({2 * g + 1, black});
    expected.push_back({2 * g + 2, white});
  }
  IdRegistry registry;
  const std::string table = buildInternationalTable(
      resultsReport({games}),
      [&](std::string_view name) { return internationalNumber(registry, name); }, [](int) {});
  EXPECT_TRUE(table.ends_with(newPlayers(expected)));
}

// Lines no tournament writes: they are read by the same columns, padded when short, and never
// reach past their text.
TEST(InternationalTableTest, DamagedLinesAreReadByTheirColumns) {
  // The explicit length keeps the bytes after the embedded null, where a plain C string would end;
  // the tenth byte is the literal's own closing null. Control characters are missing from the name
  // expected below, while the byte 0xFF stays.
  const std::string binaryName("\x01Nul\0Bin\xFF", 10);
  // The five digits fill columns 25 to 29, so white's score, read from column 29, is the last 6.
  // Black's 0 is lower and white wins, B still being at column 33.
  const std::string wideScore = cell("A", 25) + "65536" + "   " + "B";  // 65536 wraps to 0
  IdRegistry registry;
  const std::string table = buildInternationalTable(
      resultsReport({{"Corto", std::string(200, 'W'), gameLine("Tab\tName", "40", "01", binaryName),
                      wideScore}}),
      [&](std::string_view name) { return internationalNumber(registry, name); }, [](int) {});
  // Corto has no white name, and the blank name takes number 2 like any other. The line of 200 W
  // gives the same 22 letters on both sides, hence 3 against 3. Without digits the two scores are
  // level, a draw.
  EXPECT_EQ(table, kTitle + "    1 =    2\n    3 =    3\n    4 >    5\n    6 <    7\n" +
                       newPlayers({{1, "Corto"},
                                   {2, ""},
                                   {3, std::string(22, 'W')},
                                   {4, "Tab Name"},
                                   {5, "NulBin\xFF"},
                                   {6, "A"},
                                   {7, "B"}}));
}

// What an export gives to store: the first numbers a newcomer, the record its line; run again
// on the files the first one stored, the same table, listing the newcomer again, and nothing
// to add; a registry at its last number, full.
TEST(InternationalExportTest, GivesWhatToStore) {
  const std::string known = registryLine(1, "Rossi Mario") + registryLine(7, "Verdi");
  const std::string results = resultsReport({{gameLine("Nuovo Arrivato", "40", "24", "Verdi")}});
  const std::string table = kTitle + "    8 >    7\n" + newPlayers({{8, "Nuovo Arrivato"}});
  std::vector<int> rounds;
  const InternationalExport first =
      exportInternationalTable(results, known, "", [&](int counter) { rounds.push_back(counter); });
  EXPECT_EQ(first.table, table);
  EXPECT_EQ(first.registry.addedLines, registryLine(8, "Nuovo Arrivato"));
  EXPECT_EQ(first.recordLines,
            "   8 " + cell("Nuovo Arrivato", 22) + " " + resultsTitle(results) + "\n");
  EXPECT_FALSE(first.registry.full);
  EXPECT_EQ(rounds, std::vector<int>{1});

  // The registry now knows Nuovo Arrivato as 8, so a lookup no longer reports the name as new. The
  // record lines of the first export carry that over: with them passed in, the table lists the
  // newcomer again and no second record line is produced.
  const InternationalExport again =
      exportInternationalTable(results, registryWithAddedLines(known, first.registry),
                               recordWithAddedLines("", first.recordLines), [](int) {});
  EXPECT_EQ(again.table, table);
  EXPECT_EQ(again.registry.addedLines, "");
  EXPECT_EQ(again.recordLines, "");

  // With 9999 taken, Nuovo Arrivato would need 10000, which does not fit the four columns, so the
  // export reports a full registry.
  const InternationalExport full =
      exportInternationalTable(results, known + registryLine(9999, "Ultimo"), "", [](int) {});
  EXPECT_TRUE(full.registry.full);
}

}  // namespace
}  // namespace palvio::intrat
