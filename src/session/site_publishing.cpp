#include "session/site_publishing.h"

#include <set>
#include <string>

#include "platform/subdirectory.h"
#include "web/html_text.h"
#include "web/site.h"
#include "web/site_changes.h"

namespace palvio::session {

namespace {

bool writeIfChanged(platform::DataDir& site, const web::SiteFile& file) {
  return site.holds(file.name, file.bytes) || site.replaceFile(file.name, file.bytes);
}

// Numbered pages beyond what the site now has (rounds deleted on leaving, entrants removed),
// and those within it that it no longer builds: each series is followed from 1 until a name
// neither built nor present. The pages of rounds before `firstRound` were not built and stay.
bool removeStalePages(platform::DataDir& site, const std::set<std::string>& built, int firstRound) {
  struct Series {
    std::string_view prefix;
    bool ofRounds;
  };
  constexpr Series series[] = {
      {"turno-", true}, {"classifica-", true}, {"giocatore-", false}, {"squadra-", false}};
  bool removed = true;
  for (const Series& pages : series) {
    const std::string_view prefix = pages.prefix;
    for (int n = pages.ofRounds ? firstRound : 1; n <= 999; ++n) {
      std::string name = std::string(prefix) +
                         (n < 10    ? "00"
                          : n < 100 ? "0"
                                    : "") +
                         std::to_string(n) + ".html";
      const bool present = site.exists(name);
      if (built.contains(name)) continue;
      if (!present) break;
      removed = site.removeFile(name) && removed;
    }
  }
  if (!built.contains(std::string(web::kLatestStandingsPage)) &&
      site.exists(web::kLatestStandingsPage))
    removed = site.removeFile(web::kLatestStandingsPage) && removed;
  return removed;
}

}  // namespace

bool publishSite(const core::Tournament& tournament, platform::DataDir& site) {
  return publishSite(tournament, site, 1);
}

bool publishSite(const core::Tournament& tournament, platform::DataDir& site, int firstRound) {
  // The site is rebuilt from the tournament at every refresh: each page is replaced
  // atomically, but syncing hundreds of pages to the disk would buy nothing.
  site.setDurable(false);
  // Every name in web/ is the site's: a link put in a page's place is replaced, never written
  // through (web/ itself may be a link, to a web server's folder).
  site.setFollowLinks(false);
  // A replacement cut short by a crash leaves its temporary file behind, where a web server
  // would serve it; the directory's lock makes every one there a dead run's.
  site.removeStaleTemporaries();
  // Every page that is new is looked for in the folder under its other spellings: one listing
  // of the folder serves them all.
  const platform::DataDir::NameListing listing(site);
  const std::vector<web::SiteFile> files =
      web::buildSite(web::siteInput(tournament, firstRound), firstRound);
  bool written = true;
  std::set<std::string> built;
  for (const web::SiteFile& file : files) {
    written = writeIfChanged(site, file) && written;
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
  if (!publishSite(tournament, *site, firstRound)) return RefreshOutcome::kFailed;
  published.builtFrom = tournament;
  return RefreshOutcome::kRefreshed;
}

}  // namespace palvio::session
