// Writing the published site into the folder web/ of the tournament directory: build the site
// from the tournament, replace every file that changed through the file layer,
// and remove the pages of rounds and entrants the tournament no longer has. Nothing is ever
// written outside web/, so a failure here cannot harm the tournament: a symbolic link inside
// web/ is replaced by the page of its name, never followed, and the temporary files a crash
// left in web/ are removed first by every build of the whole site (a run's first refresh).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/tournament_state.h"
#include "platform/files.h"
#include "web/site_input.h"

namespace palvio::session {

inline constexpr std::string_view kSiteFolder = "web";

// Builds the site of `tournament` into `site`. A file already holding the new bytes is left
// alone; each other one is replaced atomically, without syncing (site.setDurable(false)).
// False when some file could not be written.
bool publishSite(const core::Tournament& tournament, platform::DataDir& site);
// The same for the pages a change from round `firstRound` on can touch
// (web::buildSite(input, firstRound)), when `site` holds the whole site of a tournament whose
// rounds before `firstRound` are those of `tournament`: the pages of those rounds are neither
// built nor looked at. `input` is kept from the site of that tournament and kept true.
bool publishSite(const core::Tournament& tournament, platform::DataDir& site, int firstRound,
                 web::KeptSiteInput& input);

// The tournament the site in web/ was last built from, while the run knows the folder to hold
// exactly that site: the next refresh builds only the pages the change since can touch, from
// the site's input kept beside it. Empty at start-up and after a refresh that failed or found
// no folder, when the next one builds everything.
struct PublishedSite {
  std::optional<core::Tournament> builtFrom;
  web::KeptSiteInput input;
};

enum class RefreshOutcome : std::uint8_t { kNotPublished, kRefreshed, kFailed };

// The site of `tournament` refreshed in the folder web/ of `directory`, only when that folder
// exists (publishing is turned on by creating the folder, or by one `palvio Web`); `published`
// says what it holds and is kept true.
RefreshOutcome refreshSite(platform::DataDir& directory, const core::Tournament& tournament,
                           PublishedSite& published);

}  // namespace palvio::session
