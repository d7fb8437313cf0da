#include "platform/file_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/file_faults.h"
#include "fixtures/memory_dir.h"
#include "platform/files.h"

namespace palvio::platform {
namespace {

using Files = std::map<std::string, std::string>;

constexpr std::string_view kAside = "BIG.TMP";

// Three steps of every kind: Main.DAT copied to Copy.DAT (its old contents, 12 bytes, set aside
// past 4), Notes.TXT from bytes (not there before), Main.DAT from a source, the commit point.
struct GroupRig {
  testing::MemoryDir dir;
  DataDir files = dir.files();

  GroupRig() {
    dir.write("Main.DAT", "old main");
    dir.write("Copy.DAT", "old copy 12b");
  }

  FileGroup::Outcome save(std::size_t heldBytes = kMaxTextFileBytes) {
    FileGroup group;
    group.copy(files, "Main.DAT", "Copy.DAT").setAsideAbove(heldBytes, kAside);
    group.replace(files, "Notes.TXT", std::string_view("new notes"));
    group.replace(files, "Main.DAT", [](const ByteSink& sink) {
      sink("new ");
      sink("main");
    });
    return group.save();
  }

  // The calls of a save that stands.
  std::vector<testing::RecordedCall> recordedSave() {
    testing::CallRecorder recorder;
    files.setFaultInjector(&recorder);
    EXPECT_TRUE(save());
    files.setFaultInjector(nullptr);
    return recorder.calls();
  }
};

const Files kBefore = {{"Copy.DAT", "old copy 12b"}, {"Main.DAT", "old main"}};
const Files kAfter = {
    {"Copy.DAT", "old main"}, {"Main.DAT", "new main"}, {"Notes.TXT", "new notes"}};

TEST(FileGroup, WritesEveryStepInOrder) {
  for (const std::size_t held : {kMaxTextFileBytes, std::size_t{4}}) {
    SCOPED_TRACE(held);
    GroupRig rig;
    EXPECT_TRUE(rig.save(held));
    // A file set aside is deleted once the save stands.
    EXPECT_EQ(rig.dir.contents(), kAfter);
  }
}

// Every new file is written and on its way to the disk before the first is put in place; the
// renames then go in the steps' order, each made durable before the next.
TEST(FileGroup, WritesEveryNewFileBeforeTheFirstRename) {
  GroupRig rig;
  const std::vector<testing::RecordedCall> calls = rig.recordedSave();
  std::size_t lastWrite = 0;
  std::size_t firstRename = calls.size();
  std::vector<std::string> order;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const testing::RecordedCall& call = calls[i];
    if (call.call == FileCall::kWrite || call.call == FileCall::kLink) lastWrite = i;
    if (call.call == FileCall::kRename || call.call == FileCall::kFsyncDir)
      order.push_back(std::string(testing::fileCallName(call.call)) + " " + call.path);
    if (call.call == FileCall::kRename) firstRename = std::min(firstRename, i);
  }
  EXPECT_LT(lastWrite, firstRename);
  EXPECT_EQ(order, (std::vector<std::string>{"rename Copy.DAT", "fsync-dir Copy.DAT",
                                             "rename Notes.TXT", "fsync-dir Notes.TXT",
                                             "rename Main.DAT", "fsync-dir Main.DAT"}));
  EXPECT_EQ(rig.dir.contents(), kAfter);
}

// A write failing at each step, its old contents held or set aside: the steps before it are
// put back, a file that was not there removed again, and the step is told.
TEST(FileGroup, AFailedWritePutsTheEarlierFilesBack) {
  struct Case {
    std::string failing;
    FileCall call;
    std::size_t step;
  };
  const Case cases[] = {
      {"Copy.DAT", FileCall::kLink, 0},
      {"Notes.TXT", FileCall::kWrite, 1},
      {"Main.DAT", FileCall::kRename, 2},
  };
  for (const Case& c : cases) {
    for (const std::size_t held : {kMaxTextFileBytes, std::size_t{4}}) {
      SCOPED_TRACE(c.failing + " held up to " + std::to_string(held));
      GroupRig rig;
      testing::FailOnName fault(c.failing, EIO, c.call);
      rig.files.setFaultInjector(&fault);
      const FileGroup::Outcome saved = rig.save(held);
      rig.files.setFaultInjector(nullptr);
      EXPECT_FALSE(saved);
      EXPECT_EQ(saved.failedStep, std::optional<std::size_t>(c.step));
      EXPECT_EQ(rig.dir.contents(), kBefore);
    }
  }
}

// An old file that can be neither read nor set aside could not be put back: nothing is written.
TEST(FileGroup, AnOldFileThatCannotBeCapturedStopsTheSaveFirst) {
  GroupRig rig;
  rig.dir.write("Notes.TXT", "old notes");
  testing::FailOnName fault("Notes.TXT", EIO, FileCall::kRead);
  rig.files.setFaultInjector(&fault);
  const FileGroup::Outcome saved = rig.save(4);
  rig.files.setFaultInjector(nullptr);
  EXPECT_EQ(saved.failedStep, std::optional<std::size_t>(1));
  Files before = kBefore;
  before["Notes.TXT"] = "old notes";
  // Copy.DAT's second name is gone again too.
  EXPECT_EQ(rig.dir.contents(), before);
}

// The commit point's own file is never read: it is not put back, its replacement being atomic.
TEST(FileGroup, TheCommitPointsFileIsNotCaptured) {
  GroupRig rig;
  int mainReads = 0;
  for (const auto& call : rig.recordedSave())
    if (call.call == FileCall::kRead && sameDosName(call.path, "Main.DAT")) ++mainReads;
  EXPECT_EQ(mainReads, 0);
}

TEST(FileGroup, NoStepIsASaveDone) {
  EXPECT_TRUE(FileGroup().save());
}

}  // namespace
}  // namespace palvio::platform
