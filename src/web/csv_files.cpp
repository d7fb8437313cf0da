// classifica.csv and partite.csv: RFC 4180 with a header row and CR LF ends, in UTF-8 led by a
// byte-order mark, by which spreadsheets (LibreOffice's import dialog, Excel) tell UTF-8 from
// their local code page. Every text cell goes through spreadsheetText; a player's name, its
// category letter and its tag are cells of their own; numbers are plain numbers.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

#include "core/slot_text.h"
#include "platform/cp437.h"
#include "web/html_text.h"
#include "web/site.h"
#include "web/site_facts.h"
#include "web/standings_columns.h"

namespace palvio::web {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A name taken from the player database carries its category letter (one of the database's
// letters) at column 22 and its tag at columns 24-27; a name typed by hand is all name.
constexpr std::string_view kCategoryLetters = "EICBAMSP";
constexpr std::size_t kNameWidth = 22;
constexpr std::size_t kTagColumn = 24;
constexpr std::size_t kTagWidth = 4;

// A field with a comma, a quote or a line end is quoted, its quotes doubled.
void appendField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) out += c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1);
  out += '"';
}

void appendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    appendField(out, fields[i]);
  }
  out += "\r\n";
}

// A number and the comma after it, written in place: partite.csv has a row for every game.
void appendNumberField(std::string& out, int value) {
  char digits[12];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out.append(digits, end);
  out += ',';
}

std::vector<std::string> textCells(std::initializer_list<std::string_view> texts) {
  std::vector<std::string> cells;
  for (std::string_view text : texts) cells.push_back(spreadsheetText(text));
  return cells;
}

std::string slotCell(std::string_view cp437) {
  return spreadsheetText(platform::cp437ToUtf8(cp437));
}

// The name, category and tag cells of roster slot `slot`.
std::vector<std::string> playerCells(const SiteInput& input, int slot) {
  if (slot < 0 || slot >= static_cast<int>(input.roster.size())) return {"?", "", ""};
  const core::EntrantName& entry = input.roster[static_cast<std::size_t>(slot)];
  if (core::isByeEntry(entry)) return {"BYE", "", ""};
  const std::string_view text = core::slotText(entry);
  const bool fromDatabase = text.size() > kNameWidth &&
                            kCategoryLetters.find(text[kNameWidth]) != std::string_view::npos &&
                            (text.size() == kNameWidth + 1 || text[kNameWidth + 1] == ' ');
  if (!fromDatabase) return {slotCell(text), "", ""};
  return {slotCell(text.substr(0, kNameWidth)), slotCell(text.substr(kNameWidth, 1)),
          slotCell(text.substr(std::min(kTagColumn, text.size()), kTagWidth))};
}

// Every roster slot's three cells as one piece of a record, each followed by its comma, and
// the piece of a slot outside the roster last: the games' rows are pieced together from these.
std::vector<std::string> playerFields(const SiteInput& input) {
  std::vector<std::string> fields;
  for (int slot = 0; slot <= static_cast<int>(input.roster.size()); ++slot) {
    std::string piece;
    for (const std::string& cell : playerCells(input, slot)) {
      appendField(piece, cell);
      piece += ',';
    }
    fields.push_back(std::move(piece));
  }
  return fields;
}

const std::string& playerField(const std::vector<std::string>& fields, int slot) {
  const bool known = slot >= 0 && static_cast<std::size_t>(slot) + 1 < fields.size();
  return fields[known ? static_cast<std::size_t>(slot) : fields.size() - 1];
}

// A game's sides and discs, ending the record that its caller began.
void appendGameEnd(std::string& out, const std::vector<std::string>& players,
                   const core::PairingRecord& game) {
  out += playerField(players, game.black);
  out += playerField(players, game.white);
  appendField(out, discText(game, true));
  out += ',';
  appendField(out, discText(game, false));
  out += "\r\n";
}

void append(std::vector<std::string>& cells, const std::vector<std::string>& more) {
  cells.insert(cells.end(), more.begin(), more.end());
}

std::string yesNo(bool yes) {
  return yes ? "sì" : "no";
}

}  // namespace

std::string standingsCsv(const SiteInput& input) {
  const SiteRound* latest = latestStandings(input);
  // Before any standings, the columns a round robin's would have when any round is one.
  const standings::RankingCriteria criteria =
      latest != nullptr
          ? latest->criteria
          : standings::rankingCriteria(isRoundRobin(input) ? core::RoundRobinMode::kTableColours
                                                           : core::RoundRobinMode::kSwiss);
  std::vector<std::string> header =
      input.teamMode ? textCells({"Turno", "Pos", "Squadra"})
                     : textCells({"Turno", "Pos", "Nome Giocatore", "Categoria", "Sigla"});
  for (const std::string& column : standingsHeaders(criteria))
    header.push_back(spreadsheetText(column));
  header.push_back(input.teamMode ? "Ritirata" : "Ritirato");
  std::string out(kByteOrderMark);
  appendRecord(out, header);
  if (latest == nullptr) return out;
  for (std::size_t position = 0; position < latest->ranking.size(); ++position) {
    const core::StandingsEntry& entry = latest->ranking[position];
    std::vector<std::string> fields{number(latest->number), number(static_cast<int>(position) + 1)};
    if (input.teamMode)
      fields.push_back(spreadsheetText(entrantName(input, entry.entrant)));
    else
      append(fields, playerCells(input, entry.entrant));
    append(fields, standingsValues(criteria, entry));
    // As the standings pages mark them: withdrawn by the round after these standings.
    fields.push_back(yesNo(isWithdrawnPlayer(input, entry.entrant, latest->number + 1)));
    appendRecord(out, fields);
  }
  return out;
}

GamesCsvRows::GamesCsvRows(const SiteInput& input) : input_(input), players_(playerFields(input)) {}

void GamesCsvRows::append(std::string& out, const SiteRound& round) const {
  if (!input_.teamMode) {
    for (std::size_t table = 0; table < round.games.size(); ++table) {
      appendNumberField(out, round.number);
      appendNumberField(out, static_cast<int>(table) + 1);
      appendGameEnd(out, players_, round.games[table]);
    }
    return;
  }
  for (std::size_t match = 0; match < round.games.size(); ++match) {
    const core::PairingRecord& teams = round.games[match];
    const auto boards = boardsOf(round, static_cast<int>(match));
    for (std::size_t board = 0; board < boards.size(); ++board) {
      appendNumberField(out, round.number);
      appendNumberField(out, static_cast<int>(match) + 1);
      appendField(out, spreadsheetText(entrantName(input_, teams.black)));
      out += ',';
      appendField(out, spreadsheetText(entrantName(input_, teams.white)));
      out += ',';
      appendNumberField(out, static_cast<int>(board) + 1);
      appendGameEnd(out, players_, *boards[board]);
    }
  }
}

std::string gamesCsv(const SiteInput& input) {
  const std::vector<std::string> sides = textCells(
      {"Nero", "Categoria Nero", "Sigla Nero", "Bianco", "Categoria Bianco", "Sigla Bianco"});
  const std::vector<std::string> discs = textCells({"Pedine Nero", "Pedine Bianco"});
  std::size_t rows = 0;
  std::size_t madeBytes = 0;
  for (const SiteRound& round : input.rounds) {
    if (round.gamesCsvRows)
      madeBytes += round.gamesCsvRows->size();
    else
      rows += input.teamMode ? round.boards.size() : round.games.size();
  }
  std::string out(kByteOrderMark);
  out.reserve(madeBytes + rows * 64 + 256);
  std::vector<std::string> header =
      input.teamMode ? textCells({"Turno", "Incontro", "Squadra A", "Squadra B", "Scacchiera"})
                     : textCells({"Turno", "Tavolo"});
  append(header, sides);
  append(header, discs);
  appendRecord(out, header);
  std::optional<GamesCsvRows> made;
  for (const SiteRound& round : input.rounds) {
    if (round.gamesCsvRows) {
      out += *round.gamesCsvRows;
      continue;
    }
    if (!made) made.emplace(input);
    made->append(out, round);
  }
  return out;
}

}  // namespace palvio::web
