// Faults the fault injection found, each kept as the smallest case that shows it, so that it
// stays fixed. (The failing inputs of the fuzz targets are kept in their corpora instead.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_files.h"
#include "core/round_file.h"
#include "fixtures/file_faults.h"
#include "fixtures/memory_dir.h"
#include "fixtures/tournament_files.h"
#include "fixtures/tournament_value.h"
#include "platform/plain_console.h"
#include "reliability/program_saves.h"
#include "reliability/sample_files.h"
#include "reliability/state_checks.h"
#include "reliability/text_file_probes.h"
#include "session/load_tournament.h"
#include "session/rating_run.h"
#include "session/tournament_update.h"

namespace palvio::reliability {
namespace {

using palvio::testing::FailOnName;
using palvio::testing::SimulatedCrash;
using platform::FileCall;

// Turno.002 is deleted, but the directory sync after it fails: the deletion must go on to
// Turno.003, or a later round stays behind the one the director dropped.
TEST(Findings, DeletingRoundsGoesOnWhenOnlyTheDirectorySyncFailed) {
  palvio::testing::MemoryDir dir;
  for (const char* name : {"Turno.001", "Turno.002", "Turno.003"}) dir.write(name, "x");
  platform::DataDir files = dir.files();
  FailOnName unsynced("Turno.002", EIO, FileCall::kFsyncDir);
  files.setFaultInjector(&unsynced);
  EXPECT_TRUE(core::deleteRoundFiles(files, 2));
  EXPECT_TRUE(dir.exists("Turno.001"));
  EXPECT_FALSE(dir.exists("Turno.002"));
  EXPECT_FALSE(dir.exists("Turno.003"));
}

// Rounds 2 and 3 dropped, and the look-up of Turno.003 fails, answered Cancel: the deletion
// took the failed look-up for a missing file and the tournament in memory for one of a single
// round, with Turno.002 and Turno.003 still on disk. Deleted from the last down, the round
// that cannot be deleted stays with those before it, in memory as on disk.
TEST(Findings, ARoundThatCannotBeDeletedStaysInTheTournament) {
  palvio::testing::MemoryDir dir;
  for (const auto& [name, bytes] : palvio::testing::threeRoundTournament()) dir.write(name, bytes);
  platform::DataDir files = dir.files();
  auto state = std::make_unique<core::TournamentState>();
  session::loadTournament(*state, files);
  files.setDiskErrorHandler([](platform::DiskErrorKind) { return platform::DiskAnswer::kFail; });
  FailOnName lookup("Turno.003", EIO, FileCall::kLookup);
  files.setFaultInjector(&lookup);
  EXPECT_FALSE(session::dropRoundsAfter(*state, files, 1));
  files.setFaultInjector(nullptr);
  EXPECT_TRUE(dir.exists("Turno.002"));
  EXPECT_TRUE(dir.exists("Turno.003"));
  EXPECT_EQ(state->lastRound, 3);
  EXPECT_EQ(memoryDiskMismatch(*state, files), "");
}

// The round file with the results is renamed into place, then the directory sync keeps failing
// and the director answers Cancel: the round is stored (the screen used to show it unsaved
// while Turno.NNN held the results), and memory is what the disk holds.
TEST(Findings, ResultEntryStandsWhenOnlyTheDirectorySyncFailed) {
  const auto saves = programSaves();
  const auto entry = std::ranges::find(saves, std::string_view("result_entry"), &ProgramSave::name);
  ASSERT_NE(entry, saves.end());
  SaveRig rig;
  laySample(rig.files, entry->files);
  entry->prepare(rig);
  rig.answerDiskErrors('C');
  FailOnName unsynced(core::roundFileName(rig.state->currentRound), EIO, FileCall::kFsyncDir);
  rig.files.setFaultInjector(&unsynced);
  EXPECT_TRUE(entry->run(rig));
  rig.files.setFaultInjector(nullptr);
  EXPECT_EQ(rig.prompts(), 1);
  EXPECT_EQ(rig.state->resultsComplete, 1);
  EXPECT_EQ(memoryDiskMismatch(*rig.state, rig.files), "");
}

// A Rating.TXT that is there but cannot be read is not a missing one: the run says so and
// ends with status 1, not with "Non Trovato" and status 0.
TEST(Findings, UnreadableRatingReportEndsTheRunWithAnError) {
  for (FileCall failing : {FileCall::kOpenRead, FileCall::kRead}) {
    palvio::testing::MemoryDir dir;
    dir.write("Rating.TXT", "TORNEO\r\n");
    platform::DataDir files = dir.files();
    FailOnName unreadable("Rating.TXT", EIO, failing);
    files.setFaultInjector(&unreadable);
    platform::StringConsole console(" 01021999");
    AmpleMemory memory;
    EXPECT_EQ(session::runRatingCalculation(console, files, memory), 1);
    EXPECT_TRUE(console.output().ends_with("\r\n\r\n File Rating.TXT Non Leggibile!!!\r\n\r\n"));
    EXPECT_FALSE(dir.exists("Palvio.DBA"));
  }
}

// Stopped while the registry was being stored, the export started again must still list the
// players it gave new numbers to: the table is stored first, so the second run hands out the
// same numbers. (Stored the other way round, the second run found the numbers already given
// and the new players' names never reached the table.)
TEST(Findings, ExportStartedAgainAfterACrashStillListsTheNewPlayers) {
  palvio::testing::MemoryDir dir;
  platform::DataDir files = dir.files();
  const std::string results = swissSampleReports(files).results;
  palvio::testing::MemoryDir exportDir;
  exportDir.write("Risult.TXT", results);
  platform::DataDir exportFiles = exportDir.files();
  palvio::testing::CrashAtCall crash(1, {"Palvio2.DBA", FileCall::kRename});
  exportFiles.setFaultInjector(&crash);
  platform::StringConsole stopped;
  EXPECT_THROW(session::runInternationalExport(stopped, exportFiles), SimulatedCrash);
  exportFiles.setFaultInjector(nullptr);

  platform::StringConsole again;
  EXPECT_EQ(session::runInternationalExport(again, exportFiles), 0);
  EXPECT_NE(exportDir.read("IntRat.TXT").find(" New Players :"), std::string::npos);
}

// An individual tournament whose round 1 file says "team": stepping back to it took the team
// mode and read the 8 players as 8 teams, 32 roster slots of a roster of 8. The tournament
// keeps the mode its last round gave it. (Found by the tournament_directory fuzz target.)
TEST(Findings, SteppingBackKeepsTheModeTheLastRoundGave) {
  palvio::testing::MemoryDir dir;
  std::vector<core::EntrantName> players;
  for (int i = 0; i < 8; ++i)
    players.push_back(palvio::testing::typedName("P" + std::to_string(i)));
  dir.write("Palvio1.Dat", palvio::testing::rosterFile("MISTO", players));
  std::vector<core::PairingRecord> games;
  for (int i = 0; i < 4; ++i) games.push_back(palvio::testing::game(i, i + 4, "40", "24"));
  dir.write("Turno.001", palvio::testing::roundFile(1, 0, games));
  dir.write("Turno.002", palvio::testing::playedRound(8, games));
  platform::DataDir files = dir.files();
  auto state = std::make_unique<core::TournamentState>();
  session::loadTournament(*state, files);
  ASSERT_EQ(state->teamMode, core::TeamMode::kIndividual);
  session::stepToPreviousRound(*state);
  EXPECT_EQ(state->teamMode, core::TeamMode::kIndividual);
  EXPECT_EQ(state->entrantCount, 8);
  EXPECT_EQ(stateFault(*state), "");
}

}  // namespace
}  // namespace palvio::reliability
