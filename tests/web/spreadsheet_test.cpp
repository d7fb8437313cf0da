// The CSV files as a spreadsheet opens them: LibreOffice from Debian converts them headless
// into its flat XML format, read back cell by cell. Players named like formulas stay text,
// numbers stay numbers, accents come out right, and each name's category and tag are cells
// of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "html_table.h"
#include "site_fixture.h"
#include "web/html_text.h"

namespace palvio::testing {
namespace {

struct Cell {
  std::string type;  // office:value-type: "string", "float"; empty for an empty cell
  std::string text;
  bool formula = false;
};
using Sheet = std::vector<std::vector<Cell>>;

std::string attribute(std::string_view tag, std::string_view name) {
  const auto at = tag.find(std::string(" ") + std::string(name) + "=\"");
  if (at == std::string_view::npos) return {};
  const auto start = at + name.size() + 3;
  return std::string(tag.substr(start, tag.find('"', start) - start));
}

// The rows of the first table of a flat OpenDocument spreadsheet, trailing empty cells left
// out.
Sheet readFlatSpreadsheet(std::string_view xml) {
  Sheet sheet;
  const auto end = xml.find("</table:table>");
  for (auto row = xml.find("<table:table-row"); row < end;
       row = xml.find("<table:table-row", row + 1)) {
    const auto rowEnd = xml.find("</table:table-row>", row);
    std::vector<Cell> cells;
    for (auto cell = xml.find("<table:", row + 1); cell < rowEnd;
         cell = xml.find("<table:", cell + 1)) {
      const bool covered = xml.compare(cell, 17, "<table:table-cell") != 0;
      if (covered) continue;
      const auto tagEnd = xml.find('>', cell);
      const std::string_view tag = xml.substr(cell, tagEnd - cell + 1);
      Cell c{attribute(tag, "office:value-type"), {}, !attribute(tag, "table:formula").empty()};
      if (!tag.ends_with("/>")) {
        const auto close = xml.find("</table:table-cell>", tagEnd);
        c.text = testing::markupText(xml.substr(tagEnd + 1, close - tagEnd - 1));
        while (!c.text.empty() && (c.text.back() == '\n' || c.text.back() == ' '))
          c.text.pop_back();
        while (!c.text.empty() && (c.text.front() == '\n' || c.text.front() == ' '))
          c.text.erase(0, 1);
      }
      const std::string repeated = attribute(tag, "table:number-columns-repeated");
      const int times = repeated.empty() ? 1 : std::stoi(repeated);
      for (int i = 0; i < times && i < 64; ++i) cells.push_back(c);
    }
    while (!cells.empty() && cells.back().type.empty()) cells.pop_back();
    if (!cells.empty()) sheet.push_back(cells);
  }
  return sheet;
}

// A name as the player database gives it: 22 columns of name, the category letter, a space and
// the tag.
std::string databaseName(std::string name, std::string_view category, std::string_view tag) {
  // Counted in characters: each accented letter is two bytes of UTF-8.
  const auto accents = static_cast<std::size_t>(
      std::count_if(name.begin(), name.end(), [](char c) { return (c & 0xC0) == 0x80; }));
  name.resize(22 + accents, ' ');
  return name + std::string(category) + " " + std::string(tag);
}

// Names a spreadsheet would run, names with their category letter and tag as the player
// database gives them, and one with a comma and quotes. The fourth player withdraws.
const std::vector<std::string> kNames = {
    "=HYPERLINK(\"http://e.it\",\"x\")",
    "+SUM(1;2)",
    "-2+3+cmd|' /C calc'!A0",
    "@SUM(1+1)*cmd|' /C calc'!A0",
    databaseName("Colombo Niccolò", "M", "MIL"),
    "Zoë D'Amico, \"la Rossa\"",
    "=1+1",
    databaseName("Ricci Élodie", "A", "TO"),
    "Gallo Ugo",
};

class Spreadsheet : public ::testing::Test {
 protected:
  // `csvFiles` of web/ opened as LibreOffice's import dialog preselects for a file with a
  // UTF-8 byte-order mark (comma, double quote, UTF-8); the sheets by file name.
  std::map<std::string, Sheet> open(PublishedTournament& t, std::vector<std::string> csvFiles) {
    std::vector<std::string> argv = {"soffice",
                                     "--headless",
                                     "--norestore",
                                     "-env:UserInstallation=file://" + profile_.path(),
                                     "--infilter=CSV:44,34,76",
                                     "--convert-to",
                                     "fods",
                                     "--outdir",
                                     t.dir.file("fogli")};
    for (const std::string& file : csvFiles) argv.push_back(t.dir.file("web/" + file));
    e2e::ProcessOptions options;
    options.limit = std::chrono::seconds(180);
    const e2e::ProcessResult result = e2e::runProcess(argv, options);
    EXPECT_TRUE(result.started && !result.timedOut && result.exitStatus == 0)
        << "soffice (tools/ensure-deps.sh web)\n"
        << result.output << result.errorOutput;
    std::map<std::string, Sheet> sheets;
    for (const std::string& file : csvFiles) {
      const std::string converted = "fogli/" + file.substr(0, file.size() - 4) + ".fods";
      EXPECT_TRUE(t.dir.exists(converted)) << converted;
      if (t.dir.exists(converted)) sheets[file] = readFlatSpreadsheet(t.dir.read(converted));
    }
    return sheets;
  }

  TempDir profile_;
};

std::string neutralised(const std::string& name) {
  const std::string trimmed = name.substr(0, name.find("  "));
  return (std::string("=+-@").find(trimmed.front()) != std::string::npos ? "'" : "") + trimmed;
}

TEST_F(Spreadsheet, HostileNamesStayTextAndNumbersStayNumbers) {
  TournamentPlan plan = swissWithByeAndWithdrawal();
  plan.names = kNames;
  PublishedTournament t("hostile", plan);
  ASSERT_TRUE(t.publish());
  for (const char* file : {"classifica.csv", "partite.csv"})
    EXPECT_TRUE(t.page(file).starts_with("\xEF\xBB\xBF")) << file;
  auto sheets = open(t, {"classifica.csv", "partite.csv"});
  const Sheet& standings = sheets["classifica.csv"];
  const Sheet& games = sheets["partite.csv"];
  ASSERT_EQ(standings.size(), 11u);  // the header, nine players and the BYE
  ASSERT_GT(games.size(), 20u);
  for (const Sheet* sheet : {&standings, &games})
    for (const auto& row : *sheet)
      for (const Cell& cell : row) EXPECT_FALSE(cell.formula) << cell.text;

  const std::vector<std::string> header = {"Turno",  "Pos",     "Nome Giocatore", "Categoria",
                                           "Sigla",  "Punti",   "Buholz",         "Sc. Buholz",
                                           "Pedine", "Ritirato"};
  std::vector<std::string> shownHeader;
  for (const Cell& cell : standings[0]) shownHeader.push_back(cell.text);
  EXPECT_EQ(shownHeader, header);  // no byte-order mark left in the first cell

  // Every name once, as text: the formula-like ones led by an apostrophe, the database's
  // ones without their padding, category and tag beside them.
  std::map<std::string, std::vector<std::string>> byName;
  bool negativeBalance = false;
  for (std::size_t line = 1; line < standings.size(); ++line) {
    const auto& row = standings[line];
    ASSERT_EQ(row.size(), header.size()) << line;
    for (std::size_t column : {0u, 1u, 5u, 6u, 7u, 8u}) {
      EXPECT_EQ(row[column].type, "float")
          << line << " " << header[column] << " " << row[column].text;
    }
    negativeBalance = negativeBalance || row[8].text.starts_with('-');
    EXPECT_EQ(row[2].type, "string") << line;
    byName[row[2].text] = {row[3].text, row[4].text, row[9].text};
  }
  EXPECT_TRUE(negativeBalance);  // a disc balance below 0 is a negative number
  for (const std::string& name : kNames)
    EXPECT_TRUE(byName.contains(neutralised(name))) << neutralised(name);
  EXPECT_EQ(byName["Colombo Niccolò"], (std::vector<std::string>{"M", "MIL", "no"}));
  EXPECT_EQ(byName["Ricci Élodie"], (std::vector<std::string>{"A", "TO", "no"}));
  EXPECT_EQ(byName["Zoë D'Amico, \"la Rossa\""], (std::vector<std::string>{"", "", "no"}));
  EXPECT_EQ(byName["'@SUM(1+1)*cmd|' /C calc'!A0"], (std::vector<std::string>{"", "", "sì"}));
  EXPECT_EQ(byName["BYE"], (std::vector<std::string>{"", "", "no"}));

  // partite.csv: round, table, black's three cells, white's three, the discs (none yet in the
  // last round; the empty cells at a row's end are not in the sheet).
  for (std::size_t line = 1; line < games.size(); ++line) {
    const auto& row = games[line];
    ASSERT_GE(row.size(), 6u) << line;
    EXPECT_EQ(row[0].type, "float") << line;
    EXPECT_EQ(row[1].type, "float") << line;
    for (std::size_t column : {2u, 5u}) {
      EXPECT_EQ(row[column].type, "string") << line;
      EXPECT_TRUE(byName.contains(row[column].text)) << row[column].text;
    }
    for (std::size_t column = 8; column < row.size(); ++column)
      EXPECT_EQ(row[column].type, "float") << line;
  }
}

// Every lead a spreadsheet takes for a formula, and the spaces of a padded slot.
TEST(SpreadsheetText, FormulaLeadsGetAnApostropheAndSpacesGo) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"=1+1", "'=1+1"},
      {"  +39 11  ", "'+39 11"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "'\r=1"},
      {"Rossi Mario   ", "Rossi Mario"},
      {"D'Amico", "D'Amico"},
      {"a=b", "a=b"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [text, cell] : cases) EXPECT_EQ(web::spreadsheetText(text), cell) << text;
}

}  // namespace
}  // namespace palvio::testing
