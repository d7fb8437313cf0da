/*
 * Builds the body of the index page from the top down as one string and hands it to htmlPage for
 * the frame. The answers of roundInPlay and latestStandings decide which links appear at the top,
 * and a round in the list gets a standings link once it is complete.
 */
#include "web/html_text.h"
#include "web/site.h"
#include "web/site_facts.h"

namespace palvio::web {

std::string indexPage(const SiteInput& input) {
  std::string body = "<p>" + escapeHtml(tournamentKind(input)) +
                     ". Turni giocati: " + number(roundsPlayed(input)) + ".</p>\n";
  // Players look for their table first.
  if (const SiteRound* inPlay = roundInPlay(input)) {
    body += "<p><a href=\"" + roundPageName(inPlay->number) + "\">Accoppiamenti del turno " +
            number(inPlay->number) + "</a> - risultati non ancora inseriti</p>\n";
  }
  if (const SiteRound* latest = latestStandings(input)) {
    body += "<p><a href=\"" + std::string(kLatestStandingsPage) + "\">Classifica dopo il turno " +
            number(latest->number) + "</a> - <a href=\"" + std::string(kCrosstablePage) +
            "\">Tabellone</a></p>\n";
  }
  if (!input.rounds.empty()) {
    body += "<h2>Turni</h2>\n<ul class=\"elenco\">\n";
    for (const SiteRound& round : input.rounds) {
      body += "<li><a href=\"" + roundPageName(round.number) + "\">Turno " + number(round.number) +
              "</a>";
      if (round.complete)
        body += " - <a href=\"" + standingsPageName(round.number) + "\">classifica</a>";
      body += "</li>\n";
    }
    body += "</ul>\n";
  }
  body += input.teamMode ? "<h2>Squadre</h2>\n" : "<h2>Giocatori</h2>\n";
  body += "<ul class=\"elenco\">\n";
  // The BYE has no page in buildSite, so it gets no entry here.
  for (int entrant = 0; entrant < input.entrantCount; ++entrant)
    if (!isBye(input, entrant)) body += "<li>" + entrantLink(input, entrant) + "</li>\n";
  body += "</ul>\n<h2>Fogli di calcolo</h2>\n<ul class=\"elenco\">\n<li><a href=\"" +
          std::string(kStandingsCsv) + "\">Classifica (CSV)</a></li>\n<li><a href=\"" +
          std::string(kGamesCsv) + "\">Tutte le partite (CSV)</a></li>\n</ul>\n";
  // The name goes in unescaped because htmlPage escapes its title. The fallback has to be the word
  // htmlPage uses for a nameless tournament, or the title would join two different names with a
  // dash.
  return htmlPage(input, input.name.empty() ? "Torneo" : input.name, body);
}

}  // namespace palvio::web
