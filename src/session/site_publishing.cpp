#include "session/site_publishing.h"

#include <set>
#include <string>

#include "platform/subdirectory.h"
#include "web/html_text.h"
#include "web/site.h"

namespace palvio::session {

namespace {

bool writeIfChanged(platform::DataDir& site, const web::SiteFile& file) {
  if (const auto old = site.readFile(file.name); old && *old == file.bytes) return true;
  return site.replaceFile(file.name, file.bytes);
}

// Numbered pages beyond what the site now has (rounds deleted on leaving, entrants removed),
// and those within it that it no longer builds: each series is followed from 1 until a name
// neither built nor present.
bool removeStalePages(platform::DataDir& site, const std::set<std::string>& built) {
  const std::string_view series[] = {"turno-", "classifica-", "giocatore-", "squadra-"};
  bool removed = true;
  for (std::string_view prefix : series) {
    for (int n = 1; n <= 999; ++n) {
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
  const std::vector<web::SiteFile> files = web::buildSite(web::siteInput(tournament));
  bool written = true;
  std::set<std::string> built;
  for (const web::SiteFile& file : files) {
    written = writeIfChanged(site, file) && written;
    built.insert(file.name);
  }
  return removeStalePages(site, built) && written;
}

RefreshOutcome refreshSite(platform::DataDir& directory, const core::Tournament& tournament) {
  auto site = platform::subdirectory(directory, kSiteFolder, false);
  if (!site) return RefreshOutcome::kNotPublished;
  return publishSite(tournament, *site) ? RefreshOutcome::kRefreshed : RefreshOutcome::kFailed;
}

}  // namespace palvio::session
