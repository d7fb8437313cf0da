// The rating run with files past what the program holds whole in memory: a backup of the run
// before too large to be kept in memory while it is replaced, and a database past the bound of
// every other text file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/file_faults.h"
#include "fixtures/memory_dir.h"
#include "rating/rating_fixture.h"
#include "session/rating_run.h"

namespace palvio::rating {
namespace {

using testing::change;
using testing::databaseFile;
using testing::databaseLine;
using testing::rosterName;

class FixedMemory final : public platform::MemoryInfo {
 public:
  std::uint64_t largestFreeBlock() override { return 524288; }
};

int runIn(platform::DataDir& files) {
  platform::StringConsole console("20021999");
  FixedMemory memory;
  return session::runRatingCalculation(console, files, memory);
}

const std::string kRossi = rosterName("Rossi Mario", 'A');
const std::string kBianchi = rosterName("Bianchi Luca", 'A');
const std::string kReport = testing::ratingReport(
    "Torneo di Forli", {{kRossi, {{kBianchi, 30}}}, {kBianchi, {{kRossi, -30}}}});
const std::string kOldDatabase =
    databaseFile("Torneo di Cesena",
                 {databaseLine("Rossi Mario", 'A', "", 1000, 20, change(12), "01/05/1998"),
                  databaseLine("Bianchi Luca", 'A', "", 1000, 20, change(-3), "01/06/1998")});

// A backup of some 140,000 players, past what the run keeps in memory to put it back.
const std::string& largeBackup() {
  static const std::string backup = [] {
    std::vector<std::string> lines;
    for (int i = 0; i < 140000; ++i)
      lines.push_back(databaseLine("Giocatore " + std::to_string(i), 'B', "", 900, 30, change(1),
                                   "01/01/1998"));
    return databaseFile("Ancora Prima", lines);
  }();
  return backup;
}

void prepare(testing::MemoryDir& dir) {
  dir.write("Rating.TXT", kReport);
  dir.write("Palvio.DBA", kOldDatabase);
  dir.write("Palvio.DBK", largeBackup());
}

TEST(LargeBackup, IsSetAsideWhileReplacedAndGoneOnceTheNewDatabaseStands) {
  ASSERT_GT(largeBackup().size(), session::kBackupHeldBytes);
  testing::MemoryDir dir;
  prepare(dir);
  platform::DataDir files = dir.files();
  testing::CallRecorder recorder;
  files.setFaultInjector(&recorder);
  ASSERT_EQ(runIn(files), 0);
  // A second name for its bytes, not a copy read into memory.
  const auto& calls = recorder.calls();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const testing::RecordedCall& c) {
    return c.call == platform::FileCall::kLink && c.path.ends_with("DBK.TMP");
  }));
  EXPECT_EQ(dir.read("Palvio.DBK"), kOldDatabase);
  EXPECT_NE(dir.read("Palvio.DBA"), kOldDatabase);
  EXPECT_FALSE(dir.exists("DBK.TMP"));
}

// Whichever call fails, the old database or the new one stands with the backup that belongs to
// it, and the large backup is never lost: it is back as Palvio.DBK or, when putting it back
// failed, still set aside.
TEST(LargeBackup, FullDiskAtAnyCallLosesNoBackup) {
  testing::MemoryDir clean;
  prepare(clean);
  platform::DataDir cleanFiles = clean.files();
  testing::CallRecorder recorder;
  cleanFiles.setFaultInjector(&recorder);
  ASSERT_EQ(runIn(cleanFiles), 0);
  const std::string newDatabase = clean.read("Palvio.DBA");
  for (int n = 1; n <= recorder.count(); ++n) {
    SCOPED_TRACE(n);
    testing::MemoryDir dir;
    prepare(dir);
    platform::DataDir files = dir.files();
    testing::FailNthCall full(n, ENOSPC);
    files.setFaultInjector(&full);
    const int status = runIn(files);
    const std::string database = dir.read("Palvio.DBA");
    if (database == kOldDatabase) {
      EXPECT_EQ(status, 1);
      EXPECT_TRUE(dir.read("Palvio.DBK") == largeBackup() || dir.read("DBK.TMP") == largeBackup());
    } else {
      EXPECT_EQ(database, newDatabase);
      EXPECT_EQ(dir.read("Palvio.DBK"), kOldDatabase);
    }
    EXPECT_TRUE(!dir.exists("DBK.TMP") || dir.read("DBK.TMP") == largeBackup());
  }
}

TEST(LargeDatabase, IsReadPastTheBoundOfOtherTextFiles) {
  testing::TempDir dir;
  platform::DataDir files(dir.path());
  dir.write("Palvio.DBA", "");
  std::filesystem::resize_file(dir.file("Palvio.DBA"), platform::kMaxTextFileBytes + 1);
  EXPECT_EQ(files.readFile("Palvio.DBA"), std::nullopt);
  const platform::ReadResult read = session::readDatabaseFile(files);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), platform::kMaxTextFileBytes + 1);

  std::filesystem::resize_file(dir.file("Palvio.DBA"), session::kMaxDatabaseBytes + 1);
  EXPECT_EQ(session::readDatabaseFile(files), std::nullopt);
  EXPECT_EQ(files.lastError(), EFBIG);
}

}  // namespace
}  // namespace palvio::rating
