// The published site as a pure function of what was read from the tournament: every page, the
// stylesheet and the two CSV files, by name, in a fixed order. The same input gives the same
// bytes.
//
// Pages are HTML5 in UTF-8 with lang="it", one stylesheet, no script and no external resource;
// every link is relative, so the folder works from disk and from any static host.
#pragma once

#include <string>
#include <vector>

#include "web/site_facts.h"
#include "web/site_input.h"

namespace palvio::web {

struct SiteFile {
  std::string name;  // inside the site's folder
  std::string bytes;
};

std::vector<SiteFile> buildSite(const SiteInput& input);
// The pages a change from round `firstRound` on can touch: the round and standings pages of
// those rounds, the pages of the earlier blocks from firstBlockTouched on, and every page of the
// whole tournament (the index, the latest standings, the crosstable, the entrants' pages, the
// stylesheet and the CSV files). The pages of earlier rounds and blocks are left out; they
// are what buildSite gives for them. `input` needs the rankings from `firstRound` on.
std::vector<SiteFile> buildSite(const SiteInput& input, int firstRound);
// The pieces, one per kind of page (each in its own source file).
std::string indexPage(const SiteInput& input);
std::string roundPage(const SiteInput& input, const SiteRound& round);
std::string standingsPage(const SiteInput& input, const SiteRound& round);
std::string crosstablePage(const SiteInput& input);
std::string crosstableBlockPage(const SiteInput& input, RoundBlock block);
std::string entrantPage(const SiteInput& input, int entrant);
std::string entrantBlockPage(const SiteInput& input, int entrant, RoundBlock block);
std::string standingsCsv(const SiteInput& input);
std::string gamesCsv(const SiteInput& input);
// The rows of partite.csv for one round's games (team mode: every board), made from the
// players' cells of `input`, made once.
class GamesCsvRows {
 public:
  explicit GamesCsvRows(const SiteInput& input);
  void append(std::string& out, const SiteRound& round) const;

 private:
  const SiteInput& input_;
  std::vector<std::string> players_;
};
std::string stylesheet();

// The frame of every page: doctype, head with the title and the stylesheet, the navigation,
// then `body` inside <main>.
std::string htmlPage(const SiteInput& input, std::string_view title, std::string_view body);

}  // namespace palvio::web
