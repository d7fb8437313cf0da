#include "web/html_text.h"
#include "web/site.h"
#include "web/site_facts.h"
#include "web/standings_columns.h"

namespace palvio::web {

namespace {

// RFC 4180: a field with a comma, a quote or a line end is quoted, its quotes doubled; every
// record ends in CR LF.
std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void appendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += csvField(fields[i]);
  }
  out += "\r\n";
}

std::string slotNameAt(const SiteInput& input, int slot) {
  if (slot < 0 || slot >= static_cast<int>(input.roster.size())) return "?";
  return slotName(input.roster[static_cast<std::size_t>(slot)]);
}

}  // namespace

std::string standingsCsv(const SiteInput& input) {
  const SiteRound* latest = latestStandings(input);
  const bool roundRobin = latest != nullptr ? latest->roundRobin : isRoundRobin(input);
  std::vector<std::string> header{"Turno", "Pos", input.teamMode ? "Squadra" : "Nome Giocatore"};
  for (const std::string& column : standingsHeaders(roundRobin)) header.push_back(column);
  std::string out;
  appendRecord(out, header);
  if (latest == nullptr) return out;
  for (std::size_t position = 0; position < latest->ranking.size(); ++position) {
    const core::StandingsEntry& entry = latest->ranking[position];
    std::vector<std::string> fields{number(latest->number), number(static_cast<int>(position) + 1),
                                    entrantName(input, entry.entrant)};
    for (const std::string& value : standingsValues(entry, roundRobin)) fields.push_back(value);
    appendRecord(out, fields);
  }
  return out;
}

std::string gamesCsv(const SiteInput& input) {
  std::string out;
  if (!input.teamMode) {
    appendRecord(out, {"Turno", "Tavolo", "Nero", "Bianco", "Pedine Nero", "Pedine Bianco"});
    for (const SiteRound& round : input.rounds)
      for (std::size_t table = 0; table < round.games.size(); ++table) {
        const core::PairingRecord& game = round.games[table];
        appendRecord(out, {number(round.number), number(static_cast<int>(table) + 1),
                           entrantName(input, game.black), entrantName(input, game.white),
                           discText(game, true), discText(game, false)});
      }
    return out;
  }
  appendRecord(out, {"Turno", "Incontro", "Squadra A", "Squadra B", "Scacchiera", "Nero", "Bianco",
                     "Pedine Nero", "Pedine Bianco"});
  for (const SiteRound& round : input.rounds)
    for (std::size_t match = 0; match < round.games.size(); ++match) {
      const core::PairingRecord& teams = round.games[match];
      const auto boards = boardsOf(round, static_cast<int>(match));
      for (std::size_t board = 0; board < boards.size(); ++board)
        appendRecord(out,
                     {number(round.number), number(static_cast<int>(match) + 1),
                      entrantName(input, teams.black), entrantName(input, teams.white),
                      number(static_cast<int>(board) + 1), slotNameAt(input, boards[board]->black),
                      slotNameAt(input, boards[board]->white), discText(*boards[board], true),
                      discText(*boards[board], false)});
    }
  return out;
}

}  // namespace palvio::web
