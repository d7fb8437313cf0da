/*
 * Assembles the site in memory as a list of file names and contents, one builder call per page.
 * The one-argument buildSite is the full build, being the other one started from round 1. htmlPage
 * is the frame that the index and round pages put around their bodies.
 */
#include "web/site.h"

#include "web/html_text.h"
#include "web/site_changes.h"
#include "web/site_facts.h"

namespace palvio::web {

std::vector<SiteFile> buildSite(const SiteInput& input) {
  return buildSite(input, 1);
}

std::vector<SiteFile> buildSite(const SiteInput& input, int firstRound) {
  std::vector<SiteFile> site;
  site.push_back({std::string(kStylesheet), stylesheet()});
  site.push_back({std::string(kIndexPage), indexPage(input)});
  for (const SiteRound& round : input.rounds) {
    if (round.number < firstRound) continue;
    site.push_back({roundPageName(round.number), roundPage(input, round)});
    if (round.complete)
      site.push_back({standingsPageName(round.number), standingsPage(input, round)});
  }
  // The same standings also stand under their round's own name. Before any round is complete this
  // file is not made, and htmlPage points its navigation link at the index instead.
  if (const SiteRound* latest = latestStandings(input))
    site.push_back({std::string(kLatestStandingsPage), standingsPage(input, *latest)});
  site.push_back({std::string(kCrosstablePage), crosstablePage(input)});
  // The earlier blocks before those a change from `firstRound` can touch are as they were.
  std::vector<RoundBlock> blocks = earlierBlocks(input);
  // With firstRound 101 the first block touched starts at 51, so 1-50 is dropped and 51-100, which
  // round 101 closes, is built.
  std::erase_if(blocks, [firstRound](const RoundBlock& block) {
    return block.first < firstBlockTouched(firstRound);
  });
  // A round-robin tournament gets no crosstable block pages, but the entrants' block pages below
  // are still made from the same list.
  if (!isRoundRobin(input))
    for (const RoundBlock& block : blocks)
      site.push_back(
          {blockPageName(kCrosstableBlockSeries, block), crosstableBlockPage(input, block)});
  for (int entrant = 0; entrant < input.entrantCount; ++entrant) {
    if (isBye(input, entrant)) continue;
    site.push_back({entrantPageName(input, entrant), entrantPage(input, entrant)});
    for (const RoundBlock& block : blocks)
      site.push_back({blockPageName(entrantBlockSeries(input, entrant), block),
                      entrantBlockPage(input, entrant, block)});
  }
  site.push_back({std::string(kStandingsCsv), standingsCsv(input)});
  site.push_back({std::string(kGamesCsv), gamesCsv(input)});
  return site;
}

// The title is escaped here, but the body is inserted as it is: callers have to escape any text
// they put into it.
std::string htmlPage(const SiteInput& input, std::string_view title, std::string_view body) {
  const std::string name = escapeHtml(input.name.empty() ? "Torneo" : input.name);
  std::string page;
  page.reserve(body.size() + 1024);
  page += "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  page += "<title>";
  page += escapeHtml(title);
  // The index is titled by the tournament's name alone.
  if (escapeHtml(title) != name) {
    page += " - ";
    page += name;
  }
  page += "</title>\n<link rel=\"stylesheet\" href=\"";
  page += kStylesheet;
  page += "\">\n</head>\n<body>\n<header>\n<p class=\"torneo\">";
  page += name;
  page += "</p>\n<nav><a href=\"index.html\">Indice</a> <a href=\"";
  page += latestStandings(input) ? kLatestStandingsPage : kIndexPage;
  page += "\">Classifica</a> <a href=\"";
  page += kCrosstablePage;
  page += "\">Tabellone</a></nav>\n</header>\n<main>\n<h1>";
  page += escapeHtml(title);
  page += "</h1>\n";
  page += body;
  page += "</main>\n</body>\n</html>\n";
  return page;
}

}  // namespace palvio::web
