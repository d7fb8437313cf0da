#include "web/html_text.h"
#include "web/site.h"
#include "web/site_facts.h"
#include "web/standings_columns.h"

namespace palvio::web {

namespace {

// The words agree in gender: a team match (incontro) is masculine, a game (partita) feminine.
const char* resultWord(int result, bool team) {
  if (team) return result > 0 ? "Vinto" : (result == 0 ? "Pari" : "Perso");
  return result > 0 ? "Vinta" : (result == 0 ? "Patta" : "Persa");
}

// The three board games under a team's match, each board's number and players in one cell
// over the side and opponent columns, so that the table fits a phone.
std::string boardRows(const SiteInput& input, const SiteRound& round, const Seat& seat) {
  std::string rows;
  const auto boards = boardsOf(round, seat.index);
  for (std::size_t board = 0; board < boards.size(); ++board) {
    const core::PairingRecord& game = *boards[board];
    rows += "<tr class=\"scacchiera\"><td></td><td colspan=\"2\" class=\"nome\">Scacchiera " +
            number(static_cast<int>(board) + 1) + ": " + boardPlayerLink(input, game.black) +
            " - " + boardPlayerLink(input, game.white) + "</td><td class=\"n\">" +
            (discsEntered(game) ? discText(game, true) + " - " + discText(game, false) : "-") +
            "</td><td></td></tr>\n";
  }
  return rows;
}

// Appended piece by piece: a player's page has a row for every round.
void appendGameRow(std::string& body, const SiteInput& input, const SiteRound& round, int entrant) {
  body += "<tr><td class=\"n\"><a href=\"";
  body += roundPageName(round.number);
  body += "\">";
  body += number(round.number);
  body += "</a></td>";
  // A withdrawn player's record, kept to fill the round, is no game.
  const bool withdrawn = isWithdrawnPlayer(input, entrant, round.number);
  const auto seat = seatOf(round, entrant);
  if (withdrawn || !seat) {
    body += "<td colspan=\"4\" class=\"ritirato\">";
    body += withdrawn ? outWord(input, entrant, round.number) : "non in turno";
    body += "</td></tr>\n";
    return;
  }
  body += "<td>";
  body += input.teamMode ? (seat->black ? "A" : "B") : (seat->black ? "Nero" : "Bianco");
  body += "</td><td class=\"nome\">";
  body += entrantLink(input, seat->opponent);
  body += "</td>";
  if (!round.complete) {
    body += "<td class=\"n\">-</td><td></td></tr>\n";
  } else {
    body += "<td class=\"n\">";
    body += discsShown(input, round, *seat, seat->black);
    body += " - ";
    body += discsShown(input, round, *seat, !seat->black);
    body += "</td><td>";
    body += resultWord(resultOf(input, round, entrant, *seat), input.teamMode);
    body += "</td></tr>\n";
  }
  if (input.teamMode) body += boardRows(input, round, *seat);
}

// A team's three players, boards 1 to 3.
std::string teamPlayers(const SiteInput& input, int team) {
  std::string list = "<ul class=\"elenco\">\n";
  for (int board = 1; board <= 3; ++board) {
    const auto slot = static_cast<std::size_t>(core::boardSlot(team, board));
    // A slot past the end of the roster ends the list, so a short roster gives fewer than three
    // items.
    if (slot >= input.roster.size()) break;
    list += "<li>Scacchiera " + number(board) + ": " + escapeHtml(slotName(input.roster[slot])) +
            "</li>\n";
  }
  return list + "</ul>\n";
}

// The entrant's line of the latest standings, every tie-break named: a phone's standings page
// leaves some out.
std::string standingLine(const SiteInput& input, int entrant) {
  const SiteRound* latest = latestStandings(input);
  if (latest == nullptr) return {};
  const int position = positionsIn(input, *latest)[static_cast<std::size_t>(entrant)];
  if (position < 0) return {};
  const core::StandingsEntry& entry = latest->ranking[static_cast<std::size_t>(position)];
  std::string line =
      "<p>Dopo il turno " + number(latest->number) + ": " + number(position + 1) + "° posto";
  const std::vector<std::string> headers = standingsHeaders(latest->criteria);
  const std::vector<std::string> values = standingsValues(latest->criteria, entry);
  for (std::size_t column = 0; column < headers.size() && column < values.size(); ++column)
    line += (column == 0 ? "; " : ", ") + escapeHtml(headers[column]) + " " + values[column];
  return line + ".</p>\n";
}

// The table of the entrant's games in `rounds`, a row for each round.
void appendGamesTable(std::string& body, const SiteInput& input, std::span<const SiteRound> rounds,
                      int entrant) {
  body.reserve(body.size() + 512 + 200 * rounds.size());
  // Rows that span columns (a withdrawal, a team's boards) need the headers' scope spelled out.
  body +=
      "<div class=\"tabella\"><table class=\"partite\">\n<thead><tr><th class=\"n\" "
      "scope=\"col\">Turno</th><th scope=\"col\">";
  body += input.teamMode ? "Squadra" : "Colore";
  body +=
      "</th><th scope=\"col\">Avversario</th><th class=\"n\" scope=\"col\">Pedine</th><th "
      "scope=\"col\">Risultato</th></tr></thead>\n<tbody>\n";
  for (const SiteRound& round : rounds) appendGameRow(body, input, round, entrant);
  body += "</tbody>\n</table></div>\n";
}

}  // namespace

std::string entrantPage(const SiteInput& input, int entrant) {
  std::string body = standingLine(input, entrant);
  if (input.teamMode) body += teamPlayers(input, entrant);
  body += earlierBlockLinks(input, entrantBlockSeries(input, entrant));
  appendGamesTable(body, input, currentBlock(input), entrant);
  return htmlPage(input, entrantName(input, entrant), body);
}

std::string entrantBlockPage(const SiteInput& input, int entrant, RoundBlock block) {
  std::string body =
      "<p><a href=\"" + entrantPageName(input, entrant) + "\">Ultimi turni</a></p>\n";
  appendGamesTable(body, input, roundsOf(input, block), entrant);
  return htmlPage(
      input,
      entrantName(input, entrant) + ", turni " + number(block.first) + "-" + number(block.last),
      body);
}

}  // namespace palvio::web
