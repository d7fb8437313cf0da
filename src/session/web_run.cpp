/*
 * Turns the tournament's data files into its web site in one run, telling the console of the start
 * and the outcome, and hands back the exit status.
 */
#include "session/web_run.h"

#include <string_view>

#include "core/tournament_reading.h"
#include "platform/subdirectory.h"
#include "session/site_publishing.h"

namespace palvio::session {

namespace {

constexpr std::string_view kBuilding = " Creazione delle pagine web in web/...";
constexpr std::string_view kBuilt = "\r\n\r\n Pagine web create!\r\n\r\n";
constexpr std::string_view kNotWritten = "\r\n\r\n Errore di Scrittura delle pagine web!!!\r\n\r\n";

}  // namespace

int runWebBuild(platform::PlainConsole& console, platform::DataDir& files) {
  console.write(kBuilding);
  // Without a round file the tournament is read as an individual Swiss one.
  const core::Tournament tournament =
      core::readTournament(files, core::TeamMode::kIndividual, core::RoundRobinMode::kSwiss);
  auto site = platform::subdirectory(files, session::kSiteFolder, true);
  // The folder is tested first because *site may be used only when it was opened; a missing folder
  // and a failed publication give the same message and status 1.
  if (!site || !session::publishSite(tournament, *site)) {
    console.write(kNotWritten);
    return 1;
  }
  console.write(kBuilt);
  return 0;
}

}  // namespace palvio::session
