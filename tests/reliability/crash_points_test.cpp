// A crash at every file-system call of every save: the calls of a clean run are counted, and
// the save is then stopped before each of them in turn, as a machine losing power would stop
// it. Whatever the point, every file is its old or its new version, the previous player
// database survives, the next start clears the temporary files and loads the tournament, and
// a batch run stopped before its last change and started again ends as if it had never been
// stopped. After the next interactive start both reports say what the rounds on file do: a
// crash between a round file and the reports is repaired there.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fixtures/file_faults.h"
#include "reliability/next_start.h"
#include "reliability/program_saves.h"
#include "reliability/save_checks.h"
#include "reliability/tournament_probe.h"

namespace palvio::reliability {
namespace {

using palvio::testing::CallRecorder;
using palvio::testing::CrashAtCall;
using palvio::testing::SimulatedCrash;

class CrashAtEveryCall : public ::testing::TestWithParam<ProgramSave> {};

TEST_P(CrashAtEveryCall, LeavesOldOrNewFilesAndTheNextStartLoads) {
  const ProgramSave& save = GetParam();
  const CleanRun run = runClean(save);
  ASSERT_TRUE(run.done) << "the clean run did not complete";
  ASSERT_NE(run.after, run.before) << "the clean run saved nothing";
  const FileMap& before = run.before;
  const FileMap& after = run.after;
  const CallRecorder& clean = run.calls;

  for (int n = 1; n <= clean.count(); ++n) {
    SCOPED_TRACE(::testing::Message() << "stopped before call " << n << " of " << clean.count()
                                      << " (" << palvio::testing::fileCallName(clean.call(n).call)
                                      << " " << clean.call(n).path << ")");
    SaveRig rig;
    layFiles(rig, before);
    save.prepare(rig);
    CrashAtCall crash(n);
    rig.files.setFaultInjector(&crash);
    EXPECT_THROW(save.run(rig), SimulatedCrash);
    rig.files.setFaultInjector(nullptr);

    const FileMap left = dataFiles(rig.dir);
    EXPECT_EQ(run.versions.unknownVersion(left), "");
    EXPECT_EQ(databaseLost(before, left), "");
    platform::DataDir restarted = rig.dir.files();
    EXPECT_EQ(probeTournament(restarted), "");
    EXPECT_FALSE(holdsTemporaries(rig.dir)) << "the next start left temporary files";
    EXPECT_EQ(nextStartFault(left), "");

    // Stopped after its last change, the run is complete but for its message.
    if (save.rerunCompletes && left != after) {
      SaveRig again;
      layFiles(again, left);
      save.prepare(again);
      save.run(again);
      EXPECT_EQ(firstDifference(dataFiles(again.dir), after), "")
          << "started again, the run did not end as a clean one";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramSaves, CrashAtEveryCall, ::testing::ValuesIn(programSaves()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace palvio::reliability
