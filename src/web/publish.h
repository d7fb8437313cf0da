// Writing the published site into the folder web/ of the tournament directory: read the
// tournament's files, build the site, replace every file that changed through the file layer,
// and remove the pages of rounds and entrants the tournament no longer has. Nothing is ever
// written outside web/, so a failure here cannot harm the tournament: a symbolic link inside
// web/ is replaced by the page of its name, never followed, and the temporary files a crash
// left in web/ are removed first.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/tournament_state.h"
#include "platform/files.h"
#include "platform/plain_console.h"

namespace palvio::web {

inline constexpr std::string_view kSiteFolder = "web";

// The modes the tournament is read in when it has no round file yet (the command line's).
struct SiteModes {
  core::TeamMode teamMode = core::TeamMode::kIndividual;
  core::RoundRobinMode roundRobinMode = core::RoundRobinMode::kSwiss;
};

// Builds the site from `tournament` into `site`. A file already holding the new bytes is left
// alone; each other one is replaced atomically, without syncing (site.setDurable(false)).
// False when some file could not be written.
bool publishSite(platform::DataDir& tournament, platform::DataDir& site, SiteModes modes);

enum class RefreshOutcome : std::uint8_t { kNotPublished, kRefreshed, kFailed };

// After a confirmed round: the site is refreshed only when web/ exists (publishing is turned
// on by creating the folder, or by one `palvio Web`).
RefreshOutcome refreshSite(platform::DataDir& tournament, SiteModes modes);

// The Web batch run: creates web/ when missing and builds the site. Exit status 0, or 1 after
// a message when the folder or a file could not be written.
int runWebBuild(platform::PlainConsole& console, platform::DataDir& tournament);

}  // namespace palvio::web
