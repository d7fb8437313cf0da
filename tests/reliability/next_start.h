// The next interactive start on a directory a save left behind, as the director would make it:
// the real start-up, headless, left at once with ESC and S. It loads the tournament, rebuilds
// reports that differ from the rounds (with its notice, answered with a key) and writes
// nothing else; after it, both reports are what the rounds give, so that the rating run and
// the export take them.
#pragma once

#include <stdexcept>
#include <string>

#include "core/tournament_reading.h"
#include "platform/keys.h"
#include "reliability/program_saves.h"
#include "reliability/save_checks.h"
#include "reliability/save_rig.h"
#include "session/command_line.h"
#include "session/interactive_run.h"
#include "session/session.h"
#include "session/tournament_update.h"

namespace palvio::reliability {

inline session::ReportsOnDisk reportsOnDisk(platform::DataDir& files) {
  return session::compareReports(
      core::readTournament(files, core::TeamMode::kIndividual, core::RoundRobinMode::kSwiss),
      files);
}

inline FileMap withoutReports(FileMap files) {
  files.erase("Rating.TXT");
  files.erase("Risult.TXT");
  return files;
}

// What is wrong after the next start on `left`, or an empty string.
inline std::string nextStartFault(const FileMap& left) {
  SaveRig rig;
  layFiles(rig, left);
  const session::ReportsOnDisk found = reportsOnDisk(rig.files);
  bool noticeShown = false;
  rig.terminal.onRead = [&] {
    for (int row = 11; row <= 13 && !noticeShown; ++row) {
      if (rig.terminal.rowText(row).find("ricostruiti dai turni !!") == std::string::npos) continue;
      noticeShown = true;
      rig.terminal.pressFirst(platform::keys::kEnter);
    }
  };
  // In steps, since the menu drops keys typed ahead.
  rig.terminal.step({"Esc"});
  rig.terminal.step({"S"});
  session::Session session{rig.console, *rig.state, rig.files, rig.printer, rig.clock};
  try {
    session::runInteractive(session, session::CommandLine{},
                            [] { throw std::logic_error("the disk-error prompt asked"); });
  } catch (const std::exception& stopped) {
    return std::string("the start-up did not end: ") + stopped.what();
  }
  if (noticeShown != (found == session::ReportsOnDisk::kDiffer))
    return noticeShown ? "reports rebuilt that were true" : "reports behind the rounds kept";
  const FileMap now = dataFiles(rig.dir);
  if (std::string changed = firstDifference(withoutReports(now), withoutReports(left));
      !changed.empty())
    return "the start-up changed a tournament file: " + changed;
  if (reportsOnDisk(rig.files) != session::ReportsOnDisk::kTrue)
    return "after the start-up the reports are not what the rounds give";
  return {};
}

}  // namespace palvio::reliability
