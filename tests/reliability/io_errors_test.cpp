// A full disk (ENOSPC) and a failing one (EIO) at every file-system call of every save, reads
// and writes alike, once and then on every call from there on. Under the disk-error prompt,
// Try again after a single failure completes the save, and Cancel against a disk that keeps
// failing leaves every file old or new with the screens showing only what is on disk; a batch
// run either completes or says so and ends with status 1, the previous files kept unless the
// save had passed its commit point. A read that fails, answered Cancel, never leads to a save
// of what was not read: the command completes with the right files or writes nothing; and the
// next start finds reports true to the rounds, or makes them so.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "fixtures/file_faults.h"
#include "reliability/next_start.h"
#include "reliability/program_saves.h"
#include "reliability/save_checks.h"

namespace palvio::reliability {
namespace {

using palvio::testing::CallRecorder;
using palvio::testing::FailNthCall;
using platform::FileCall;

// The layer closes a file it has only read without asking anyone: nothing can be lost there.
bool asksNobody(const palvio::testing::RecordedCall& call,
                const std::vector<palvio::testing::RecordedCall>& calls) {
  return call.call == FileCall::kClose && &call != calls.data() &&
         (&call - 1)->call == FileCall::kRead;
}

class IoErrorAtEveryCall : public ::testing::TestWithParam<ProgramSave> {
 protected:
  void SetUp() override {
    CleanRun run = runClean(GetParam());
    ASSERT_TRUE(run.done) << "the clean run did not complete";
    before = std::move(run.before);
    after = std::move(run.after);
    clean = std::move(run.calls);
    versions = std::move(run.versions);
  }

  // The save with calls n, n+1, ... n+times-1 failing with `error`, the disk-error prompt (for
  // a screen's save) answering `answer`. Returns whether the save reported success.
  bool runFailing(SaveRig& rig, int n, int error, int times, char answer) {
    layFiles(rig, before);
    GetParam().prepare(rig);
    if (GetParam().interactive) rig.answerDiskErrors(answer);
    FailNthCall fault(n, error, times);
    rig.files.setFaultInjector(&fault);
    const bool done = GetParam().run(rig);
    rig.files.setFaultInjector(nullptr);
    return done;
  }

  // What every outcome must leave: old or new files, and the program's own account of them.
  // A directory sync that keeps failing after a rename leaves the new file standing: the save
  // is then done as far as the program is concerned, and memory shows it.
  void expectSoundOutcome(SaveRig& rig, bool done) {
    const FileMap left = dataFiles(rig.dir);
    if (done) {
      FileMap told = left;
      FileMap expected = after;
      for (const auto* names : {&GetParam().afterwards, &GetParam().workFiles}) {
        for (const std::string& name : *names) {
          told.erase(name);
          expected.erase(name);
        }
      }
      EXPECT_EQ(firstDifference(told, expected), "") << "reported done, but not done";
    }
    EXPECT_EQ(versions.unknownVersion(left), "");
    EXPECT_EQ(databaseLost(before, left), "");
    // A disk that keeps failing may refuse to delete a temporary file too; the next start does.
    platform::DataDir restarted = rig.dir.files();
    restarted.removeStaleTemporaries();
    EXPECT_FALSE(holdsTemporaries(rig.dir));
    if (GetParam().interactive && GetParam().memoryMatchesDisk && !rig.stillInScreen) {
      EXPECT_EQ(memoryDiskMismatch(*rig.state, rig.files), "");
    }
    EXPECT_EQ(nextStartFault(left), "");
    if (!GetParam().interactive && !done) {
      EXPECT_EQ(rig.exitStatus, 1);
      EXPECT_NE(rig.plain.output().find("!!!"), std::string::npos) << "no message";
    }
  }

  CallRecorder clean;
  FileVersions versions;
  FileMap before;
  FileMap after;
};

TEST_P(IoErrorAtEveryCall, TryAgainAfterOneFailureCompletesTheSave) {
  for (int error : {ENOSPC, EIO}) {
    for (int n = 1; n <= clean.count(); ++n) {
      const auto& call = clean.call(n);
      SCOPED_TRACE(::testing::Message()
                   << (error == EIO ? "EIO" : "ENOSPC") << " once at call " << n << " ("
                   << palvio::testing::fileCallName(call.call) << " " << call.path << ")");
      SaveRig rig;
      const bool done = runFailing(rig, n, error, 1, 'T');
      EXPECT_FALSE(holdsTemporaries(rig.dir));
      expectSoundOutcome(rig, done);
      if (!GetParam().interactive) continue;
      EXPECT_TRUE(done) << "Try again did not complete the save";
      if (asksNobody(call, clean.calls())) {
        EXPECT_EQ(rig.prompts(), 0);
      } else {
        ASSERT_EQ(rig.prompts(), 1) << "the disk-error prompt did not ask once";
        EXPECT_EQ(rig.promptTexts.front(), "Disk error.             ");
      }
    }
  }
}

TEST_P(IoErrorAtEveryCall, CancelAgainstAFailingDiskKeepsThePreviousFiles) {
  for (int error : {ENOSPC, EIO}) {
    for (int n = 1; n <= clean.count(); ++n) {
      const auto& call = clean.call(n);
      SCOPED_TRACE(::testing::Message()
                   << (error == EIO ? "EIO" : "ENOSPC") << " from call " << n << " on ("
                   << palvio::testing::fileCallName(call.call) << " " << call.path << ")");
      SaveRig rig;
      const bool done = runFailing(rig, n, error, FailNthCall::kFromThenOn, 'C');
      expectSoundOutcome(rig, done);
      if (GetParam().interactive && !asksNobody(call, clean.calls())) {
        EXPECT_GE(rig.prompts(), 1) << "the disk-error prompt never asked";
      }
    }
  }
}

TEST_P(IoErrorAtEveryCall, AFailedReadWritesNothingOrCompletesTheSave) {
  const auto workFilesGone = [&](FileMap files) {
    for (const std::string& name : GetParam().workFiles) files.erase(name);
    return files;
  };
  for (FileCall read : {FileCall::kOpenRead, FileCall::kRead}) {
    const palvio::testing::CallFilter reads{"", read};
    const auto total = std::ranges::count_if(
        clean.calls(), [&](const auto& call) { return reads.matches(call.call, call.path); });
    for (int n = 1; n <= total; ++n) {
      SCOPED_TRACE(::testing::Message() << palvio::testing::fileCallName(read) << " " << n << " of "
                                        << total << " failing from then on");
      SaveRig rig;
      layFiles(rig, before);
      GetParam().prepare(rig);
      if (GetParam().interactive) rig.answerDiskErrors('C');
      FailNthCall fault(n, EIO, FailNthCall::kFromThenOn, reads);
      rig.files.setFaultInjector(&fault);
      const bool done = GetParam().run(rig);
      rig.files.setFaultInjector(nullptr);
      const FileMap left = workFilesGone(dataFiles(rig.dir));
      if (done) {
        EXPECT_EQ(firstDifference(left, workFilesGone(after)), "") << "done, with other files";
      } else if (!GetParam().savesOnTheWay) {
        EXPECT_EQ(firstDifference(left, workFilesGone(before)), "") << "not done, but written";
      }
      expectSoundOutcome(rig, done);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ProgramSaves, IoErrorAtEveryCall, ::testing::ValuesIn(programSaves()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace palvio::reliability
