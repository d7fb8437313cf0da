/*
 * Builds the page of the standings after one round, with a line for each entry of the ranking in
 * the order given. buildSite calls it for complete rounds only, and uses it a second time for the
 * latest standings page.
 */
#include "web/html_text.h"
#include "web/site.h"
#include "web/standings_columns.h"

namespace palvio::web {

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
  // Head and rows both use this round's own flag, not isRoundRobin, so the columns match even
  // where rounds differ in mode.
  for (const std::string& header : standingsHeaders(round.roundRobin))
    body += "<th class=\"n\">" + escapeHtml(header) + "</th>";
  body += "</tr></thead>\n<tbody>\n";
  for (std::size_t position = 0; position < round.ranking.size(); ++position) {
    const core::StandingsEntry& entry = round.ranking[position];
    // The ranking moves entrants withdrawn by the next round to its end; they are marked.
    const bool withdrawn = isWithdrawnPlayer(input, entry.entrant, round.number + 1);
    const bool bye = isBye(input, entry.entrant);
    // The bye style wins over the withdrawn one.
    body += bye ? "<tr class=\"bye\">" : (withdrawn ? "<tr class=\"ritirato\">" : "<tr>");
    body += "<td class=\"n\">";
    // Places follow the ranking's order alone, so entrants level on every value still get
    // different numbers.
    body += number(static_cast<int>(position) + 1);
    body += "</td><td class=\"nome\">";
    body += entrantLink(input, entry.entrant);
    if (withdrawn) body += " (ritirato)";
    body += "</td>";
    for (const std::string& value : standingsValues(entry, round.roundRobin)) {
      body += "<td class=\"n\">";
      body += value;
      body += "</td>";
    }
    body += "</tr>\n";
  }
  body += "</tbody>\n</table></div>\n";
  return htmlPage(input, "Classifica del turno " + number(round.number), body);
}

}  // namespace palvio::web
