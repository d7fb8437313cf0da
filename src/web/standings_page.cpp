#include "web/html_text.h"
#include "web/site.h"
#include "web/standings_columns.h"

namespace palvio::web {

namespace {

// A phone shows the position, the name, the points and the disc balance (the first and the
// last of the columns); the tie-breaks between them are on the player's page and on a wider
// screen.
std::string columnClass(std::size_t column, std::size_t columns) {
  return column == 0 || column + 1 == columns ? "n" : "n spareggio";
}

}  // namespace

std::string standingsPage(const SiteInput& input, const SiteRound& round) {
  std::string body;
  body.reserve(256 * round.ranking.size());
  body += "<p><a href=\"" + roundPageName(round.number) + "\">Turno " + number(round.number) +
          "</a></p>\n";
  body +=
      "<div class=\"tabella\"><table class=\"classifica\">\n<thead><tr><th "
      "class=\"n\">Pos</th><th>";
  body += input.teamMode ? "Squadra" : "Nome Giocatore";
  body += "</th>";
  const std::vector<std::string> headers = standingsHeaders(round.criteria);
  for (std::size_t column = 0; column < headers.size(); ++column)
    body += "<th class=\"" + columnClass(column, headers.size()) + "\">" +
            escapeHtml(headers[column]) + "</th>";
  body += "</tr></thead>\n<tbody>\n";
  for (std::size_t position = 0; position < round.ranking.size(); ++position) {
    const core::StandingsEntry& entry = round.ranking[position];
    // The ranking moves entrants withdrawn by the next round to its end; they are marked.
    const bool withdrawn = isWithdrawnPlayer(input, entry.entrant, round.number + 1);
    const bool bye = isBye(input, entry.entrant);
    body += bye ? "<tr class=\"bye\">" : (withdrawn ? "<tr class=\"ritirato\">" : "<tr>");
    body += "<td class=\"n\">";
    body += number(static_cast<int>(position) + 1);
    body += "</td><td class=\"nome\">";
    body += entrantLink(input, entry.entrant);
    if (withdrawn) body += " (" + outWord(input, entry.entrant, round.number + 1) + ")";
    body += "</td>";
    const std::vector<std::string> values = standingsValues(round.criteria, entry);
    for (std::size_t column = 0; column < values.size(); ++column) {
      body += "<td class=\"";
      body += columnClass(column, values.size());
      body += "\">";
      body += values[column];
      body += "</td>";
    }
    body += "</tr>\n";
  }
  body += "</tbody>\n</table></div>\n";
  return htmlPage(input, "Classifica del turno " + number(round.number), body);
}

}  // namespace palvio::web
