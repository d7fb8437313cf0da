// A power cut at every moment of the saves that must survive one: the atomic replacement of a
// file, the backup of the player database (by hard link, and by copy where the file system has
// no links) and the whole database update of the rating run. Only synced data and an ordered
// prefix of the directory's changes survive; each file must then be whole, old or new, the
// previous database must be in Palvio.DBA or Palvio.DBK, and once a save reports success no
// power cut may take it back. Every other save of the program is held to the same.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fixtures/file_faults.h"
#include "fixtures/memory_dir.h"
#include "platform/plain_console.h"
#include "reliability/power_loss_model.h"
#include "reliability/program_saves.h"
#include "reliability/sample_files.h"
#include "reliability/save_checks.h"
#include "session/rating_run.h"

namespace palvio::reliability {
namespace {

using palvio::testing::CallRecorder;
using palvio::testing::RecordedCall;
using platform::FileCall;

const FileMap kBackupLinks = {{"Palvio.DBK", "Palvio.DBA"}};

// The first way a power cut during `calls` can hurt, or an empty string. The `workFiles` may
// hold any version, as long as it was synced.
std::string powerCutFault(const FileMap& before, const FileMap& after,
                          const std::vector<RecordedCall>& calls,
                          const std::vector<std::string>& workFiles = {}) {
  PowerLossModel model(before, after, kBackupLinks);
  for (std::size_t done = 0;; ++done) {
    for (const PowerLossModel::Outcome& outcome : model.powerCutOutcomes()) {
      const std::string where = "power cut after call " + std::to_string(done) + ": ";
      if (!outcome.torn.empty()) return where + outcome.torn + " was never synced";
      FileMap left = outcome.files;
      for (const std::string& name : workFiles) left.erase(name);
      if (std::string torn = tornFile(before, after, left); !torn.empty()) return where + torn;
    }
    if (done == calls.size()) break;
    model.apply(calls[done]);
  }
  if (model.unmodelled()) return "the operation appends, which the model does not cover";
  if (!model.everythingDurable()) return "reported saved, but a power cut can still take it back";
  return {};
}

RecordedCall call(FileCall kind, std::string_view name) {
  return {kind, std::string(name), 0};
}

TEST(PowerLossModel, CatchesAMissingSync) {
  using enum FileCall;
  const FileMap before = {{"Palvio1.Dat", "old"}};
  const FileMap after = {{"Palvio1.Dat", "new"}};
  struct Case {
    const char* what;
    std::vector<FileCall> calls;
    bool sound;
  };
  const Case cases[] = {
      {"synced, renamed, directory synced",
       {kCreate, kWrite, kFsync, kClose, kRename, kFsyncDir},
       true},
      {"renamed before its data was synced", {kCreate, kWrite, kClose, kRename, kFsyncDir}, false},
      {"synced after the rename", {kCreate, kWrite, kClose, kRename, kFsync, kFsyncDir}, false},
      {"directory never synced", {kCreate, kWrite, kFsync, kClose, kRename}, false},
  };
  for (const Case& c : cases) {
    std::vector<RecordedCall> calls;
    for (FileCall kind : c.calls) calls.push_back(call(kind, "Palvio1.Dat"));
    EXPECT_EQ(powerCutFault(before, after, calls).empty(), c.sound) << c.what;
  }
}

struct PowerLossCase {
  std::string_view name;
  std::vector<SampleFile> files;
  bool hardLinks;
  std::function<bool(platform::DataDir&)> operation;  // true when it reports success
};

void PrintTo(const PowerLossCase& c, std::ostream* out) {
  *out << c.name;
}

std::vector<PowerLossCase> powerLossCases() {
  palvio::testing::MemoryDir scratch;
  platform::DataDir scratchFiles = scratch.files();
  const SampleReports reports = swissSampleReports(scratchFiles);
  const std::vector<SampleFile> database = {
      {"Palvio.DBA", std::string(kPlayerDatabase)},
      {"Palvio.DBK", "Ultimo Torneo : CAMPIONATO 1997\r\n\r\n"}};
  std::vector<SampleFile> ratingRun = database;
  ratingRun.push_back({"Rating.TXT", reports.rating});
  const auto replace = [](platform::DataDir& files) {
    return files.replaceFile("Palvio1.Dat", "the new roster");
  };
  const auto backup = [](platform::DataDir& files) {
    return files.copyFile("Palvio.DBA", "Palvio.DBK");
  };
  const auto rate = [](platform::DataDir& files) {
    platform::StringConsole console(" 01021999");
    AmpleMemory memory;
    return session::runRatingCalculation(console, files, memory) == 0;
  };
  return {
      {"replacement", {{"Palvio1.Dat", "the old roster"}}, true, replace},
      {"backup_by_hard_link", database, true, backup},
      {"backup_by_copy", database, false, backup},
      {"rating_run_without_hard_links", ratingRun, false, rate},
  };
}

class PowerCut : public ::testing::TestWithParam<PowerLossCase> {};

TEST_P(PowerCut, LeavesWholeFilesAndNeverTakesBackASave) {
  palvio::testing::MemoryDir dir;
  for (const SampleFile& file : GetParam().files) dir.write(file.name, file.bytes);
  const FileMap before = asFileMap(GetParam().files);
  platform::DataDir files = dir.files();
  palvio::testing::FailEveryCallOf noLinks(FileCall::kLink, EXDEV);  // a FAT stick
  CallRecorder recorder(GetParam().hardLinks ? nullptr : &noLinks);
  files.setFaultInjector(&recorder);
  ASSERT_TRUE(GetParam().operation(files));
  EXPECT_EQ(powerCutFault(before, dataFiles(dir), recorder.calls()), "");
}

INSTANTIATE_TEST_SUITE_P(Saves, PowerCut, ::testing::ValuesIn(powerLossCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every save of the program, under the same model.
class PowerCutDuringSave : public ::testing::TestWithParam<ProgramSave> {};

TEST_P(PowerCutDuringSave, LeavesWholeFilesAndNeverTakesBackASave) {
  const CleanRun run = runClean(GetParam());
  ASSERT_TRUE(run.done);
  EXPECT_EQ(powerCutFault(run.before, run.after, run.calls.calls(), GetParam().workFiles), "");
}

INSTANTIATE_TEST_SUITE_P(ProgramSaves, PowerCutDuringSave, ::testing::ValuesIn(programSaves()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace palvio::reliability
