#include "session/site_publishing.h"

#include <set>
#include <string>

#include "platform/subdirectory.h"
#include "web/html_text.h"
#include "web/site.h"
#include "web/site_changes.h"

namespace palvio::session {

namespace {

// The pages' numbers have three digits.
constexpr int kLastPageNumber = 999;

// Follows a series of pages from its `first` name on while they are built or present, removing
// those present and not built; false when one could not be removed.
bool removeUnbuilt(platform::DataDir& site, const std::set<std::string>& built, int first, int step,
                   auto nameOf) {
  bool removed = true;
  for (int n = first; n <= kLastPageNumber; n += step) {
    const std::string name = nameOf(n);
    if (built.contains(name)) continue;
    if (!site.exists(name)) break;
    removed = site.removeFile(name) && removed;
  }
  return removed;
}

// Numbered pages beyond what the site now has (rounds deleted on leaving, entrants removed,
// blocks of rounds no longer earlier than the last round's), and those within it that it no
// longer builds: each series is followed from its first until a name neither built nor
// present. The pages of rounds before `firstRound` and of blocks before the first it can touch
// were not built and stay.
bool removeStalePages(platform::DataDir& site, const std::set<std::string>& built, int firstRound) {
  const int firstBlock = web::firstBlockTouched(firstRound);
  const auto blocks = [&](std::string_view series) {
    return removeUnbuilt(site, built, firstBlock, web::kRoundsPerBlock, [series](int first) {
      return web::blockPageName(series, {first, first + web::kRoundsPerBlock - 1});
    });
  };
  bool removed = blocks(web::kCrosstableBlockSeries);
  removed = removeUnbuilt(site, built, firstRound, 1, web::roundPageName) && removed;
  removed = removeUnbuilt(site, built, firstRound, 1, web::standingsPageName) && removed;
  // An entrant's page and the pages of its earlier blocks go together, of either kind of field.
  for (const bool teamMode : {false, true})
    for (int entrant = 0; entrant < kLastPageNumber; ++entrant) {
      const std::string page = web::entrantPageName(teamMode, entrant);
      const bool kept = built.contains(page);
      if (!kept && !site.exists(page)) break;
      removed = blocks(web::entrantBlockSeries(teamMode, entrant)) && removed;
      if (!kept) removed = site.removeFile(page) && removed;
    }
  if (!built.contains(std::string(web::kLatestStandingsPage)) &&
      site.exists(web::kLatestStandingsPage))
    removed = site.removeFile(web::kLatestStandingsPage) && removed;
  return removed;
}

}  // namespace

bool publishSite(const core::Tournament& tournament, platform::DataDir& site) {
  web::KeptSiteInput input;
  return publishSite(tournament, site, 1, input);
}

bool publishSite(const core::Tournament& tournament, platform::DataDir& site, int firstRound,
                 web::KeptSiteInput& input) {
  // The site is rebuilt from the tournament at every refresh: each page is replaced
  // atomically, but syncing hundreds of pages to the disk would buy nothing.
  site.setDurable(false);
  // Every name in web/ is the site's: a link put in a page's place is replaced, never written
  // through (web/ itself may be a link, to a web server's folder).
  site.setFollowLinks(false);
  // Every name in web/ is spelt as the site spells it: a page not there as spelt is new.
  site.setExactNames(true);
  // A replacement cut short by a crash leaves its temporary file behind, where a web server
  // would serve it; the directory's lock makes every one there a dead run's. A run's first
  // refresh builds every page, and so does the one after a refresh that failed.
  if (firstRound == 1) site.removeStaleTemporaries();
  const std::vector<web::SiteFile> files =
      web::buildSite(input.update(tournament, firstRound), firstRound);
  bool written = true;
  std::set<std::string> built;
  for (const web::SiteFile& file : files) {
    written = site.replaceIfDifferent(file.name, file.bytes) && written;
    built.insert(file.name);
  }
  return removeStalePages(site, built, firstRound) && written;
}

RefreshOutcome refreshSite(platform::DataDir& directory, const core::Tournament& tournament,
                           PublishedSite& published) {
  auto site = platform::subdirectory(directory, kSiteFolder, false);
  if (!site) {
    published.builtFrom.reset();
    return RefreshOutcome::kNotPublished;
  }
  const int firstRound =
      published.builtFrom ? web::firstChangedRound(*published.builtFrom, tournament) : 1;
  if (firstRound == 0) return RefreshOutcome::kRefreshed;
  published.builtFrom.reset();
  if (!publishSite(tournament, *site, firstRound, published.input)) return RefreshOutcome::kFailed;
  published.builtFrom = tournament;
  return RefreshOutcome::kRefreshed;
}

}  // namespace palvio::session
