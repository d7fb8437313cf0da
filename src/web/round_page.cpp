/*
 * Builds one round's page: a line on its results, the table of its games or matches, then the
 * withdrawn players. roundPage chooses individualGames or teamMatches by the tournament's mode;
 * both start from the same table head and have to close the tags it opens. Rows follow the order
 * of round.games, so a table or match number is the position there plus one.
 */
#include "web/html_text.h"
#include "web/site.h"
#include "web/site_facts.h"

namespace palvio::web {

namespace {

// Team rounds use the same columns: a match row names the teams (first team black on boards 1
// and 3), its board rows the players.
constexpr std::string_view kGamesTableHead =
    "<div class=\"tabella\"><table class=\"turno\">\n<thead><tr><th class=\"n\">Tavolo</th>"
    "<th>Nero</th><th>Bianco</th><th class=\"n\">Risultato</th></tr></thead>\n<tbody>\n";

// Black's figure comes first, as the Nero column does. Without the test, a game not yet entered
// would show a bare separator, since discText is empty for it.
std::string scoreCell(const core::PairingRecord& game) {
  if (!discsEntered(game)) return "<td class=\"n\">-</td>";
  return "<td class=\"n\">" + discText(game, true) + " - " + discText(game, false) + "</td>";
}

// A player withdrawn by the round keeps a record to fill the round; it is marked.
std::string playerInRound(const SiteInput& input, const SiteRound& round, int entrant) {
  // The test takes this round's number, not the latest one, so the same player can be marked on
  // one round's page and unmarked on another's.
  return entrantLink(input, entrant) + (isWithdrawnPlayer(input, entrant, round.number)
                                            ? " (" + outWord(input, entrant, round.number) + ")"
                                            : "");
}

std::string individualGames(const SiteInput& input, const SiteRound& round) {
  std::string body(kGamesTableHead);
  for (std::size_t table = 0; table < round.games.size(); ++table) {
    const core::PairingRecord& game = round.games[table];
    body += "<tr><td class=\"n\">";
    body += number(static_cast<int>(table) + 1);
    body += "</td><td class=\"nome\">";
    body += playerInRound(input, round, game.black);
    body += "</td><td class=\"nome\">";
    body += playerInRound(input, round, game.white);
    body += "</td>";
    body += scoreCell(game);
    body += "</tr>\n";
  }
  return body + "</tbody>\n</table></div>\n";
}

// Each match with its points, and its three boards under it.
std::string teamMatches(const SiteInput& input, const SiteRound& round) {
  std::string body(kGamesTableHead);
  for (std::size_t match = 0; match < round.games.size(); ++match) {
    const core::PairingRecord& teams = round.games[match];
    // The dash stays until the round is complete, and also when a team has no entry in
    // round.scores. A negative team number becomes a huge index in the casts below, and the size
    // check turns it down.
    std::string result = "-";
    const auto a = static_cast<std::size_t>(teams.black);
    const auto b = static_cast<std::size_t>(teams.white);
    if (round.complete && a < round.scores.size() && b < round.scores.size())
      result = number(round.scores[a].points) + " - " + number(round.scores[b].points);
    body += "<tr class=\"incontro\"><td class=\"n\">Incontro " +
            number(static_cast<int>(match) + 1) + "</td><td class=\"nome\">" +
            entrantLink(input, teams.black) + "</td><td class=\"nome\">" +
            entrantLink(input, teams.white) + "</td><td class=\"n\">" + result + "</td></tr>\n";
    // Match 0 takes boards 0 to 2, match 1 boards 3 to 5. When the round holds too few, the list
    // is empty and the match row stands alone.
    const auto boards = boardsOf(round, static_cast<int>(match));
    for (std::size_t board = 0; board < boards.size(); ++board) {
      // A board's black and white are roster slots, not entrant numbers, hence boardPlayerLink
      // where the match row uses entrantLink.
      body += "<tr><td class=\"n\">Scacchiera " + number(static_cast<int>(board) + 1) +
              "</td><td class=\"nome\">" + boardPlayerLink(input, boards[board]->black) +
              "</td><td class=\"nome\">" + boardPlayerLink(input, boards[board]->white) + "</td>" +
              scoreCell(*boards[board]) + "</tr>\n";
    }
  }
  return body + "</tbody>\n</table></div>\n";
}

// The players withdrawn by this round, who are not paired in it.
std::string withdrawnList(const SiteInput& input, const SiteRound& round) {
  std::string names;
  for (int entrant = 0; entrant < input.entrantCount; ++entrant) {
    if (!isWithdrawnPlayer(input, entrant, round.number)) continue;
    names += names.empty() ? "" : ", ";
    names += entrantLink(input, entrant);
  }
  // With nobody withdrawn the page gets no paragraph at all, rather than a heading with no names.
  if (names.empty()) return {};
  return "<p class=\"ritirato\">Ritirati: " + names + "</p>\n";
}

}  // namespace

std::string roundPage(const SiteInput& input, const SiteRound& round) {
  std::string body;
  if (round.complete) {
    body += "<p><a href=\"" + standingsPageName(round.number) + "\">Classifica dopo il turno " +
            number(round.number) + "</a></p>\n";
  } else {
    body += "<p>Risultati non ancora inseriti.</p>\n";
  }
  body += input.teamMode ? teamMatches(input, round) : individualGames(input, round);
  body += withdrawnList(input, round);
  return htmlPage(input, "Turno " + number(round.number), body);
}

}  // namespace palvio::web
