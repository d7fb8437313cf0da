// The real binary against a disk whose fsync fails, by strace's fault injection: the export's
// commit point is the rename of the registry, and a directory sync that fails after it is
// tried again, then reported, never undone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "e2e/child_process.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
#include "platform/files.h"
#include "reports/results_report.h"
#include "reports/tournament_fixture.h"

namespace palvio::e2e {
namespace {

constexpr const char* kPalvio = PALVIO_BINARY;

int countLines(const std::string& bytes) {
  return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class ExportUnderFailingSync : public ::testing::Test {
 protected:
  // 36 players over one round, none of them in a registry of 64 lines: the export gives 36
  // new numbers.
  void SetUp() override {
    std::vector<core::EntrantName> names;
    for (int i = 1; i <= 36; ++i)
      names.push_back(palvio::testing::typedName("Giocatore " + std::to_string(i)));
    auto state = palvio::testing::makeTournament("Coppa di Natale", names);
    state->currentRound = 1;
    std::vector<core::PairingRecord> games;
    for (int i = 0; i < 36; i += 2) games.push_back(palvio::testing::game(i, i + 1, "40", "24"));
    palvio::testing::writeRound(dir, 1, *state, games);
    platform::DataDir files(dir.path());
    // The roster too: the export runs only on a report that the tournament's files give.
    ASSERT_TRUE(core::writeRosterFile(*state, files, 36));
    ASSERT_TRUE(files.replaceFile(reports::kResultsReportFile,
                                  reports::buildResultsReport(testing::roundsRead(*state, files))));
    for (int number = 1; number <= 64; ++number)
      registry += std::string(number < 10 ? "   " : "  ") + std::to_string(number) + " Socio " +
                  std::to_string(number) + "\n";
    ASSERT_EQ(countLines(registry), 64);
  }

  // IntRat under strace, every fsync from the `from`th on (only the `from`th when `once`)
  // failing with EIO; none when `from` is 0. Returns the run and counts the fsyncs made.
  ProcessResult exportWithFailingSync(int from, bool once, int& fsyncs) {
    dir.write("Palvio2.DBA", registry);
    dir.write("IntRat.TXT", "previous table\n");
    std::remove(dir.file("Palvio2.DBT").c_str());  // the record of the numbers given, if any
    const std::string trace = traces.file("trace");
    std::vector<std::string> argv = {"strace", "-f", "-qq", "-o", trace, "-e", "trace=fsync"};
    if (from > 0) {
      argv.push_back("-e");
      argv.push_back("inject=fsync:error=EIO:when=" + std::to_string(from) + (once ? "" : "+"));
    }
    argv.push_back(kPalvio);
    argv.push_back("IntRat");
    ProcessOptions options;
    options.directory = dir.path();
    // LeakSanitizer cannot run under ptrace, and would end a sanitized build with status 1.
    const char* asan = std::getenv("ASAN_OPTIONS");
    options.environment.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") +
                                  (asan && *asan ? ":" : "") + "detect_leaks=0");
    ProcessResult result = runProcess(argv, options);
    EXPECT_NE(result.exitStatus, 127) << "strace is missing: tools/ensure-deps.sh test";
    const std::string calls = readWhole(trace);
    fsyncs = 0;
    for (std::size_t at = calls.find("fsync("); at != std::string::npos;
         at = calls.find("fsync(", at + 1))
      ++fsyncs;
    return result;
  }

  palvio::testing::TempDir dir;
  palvio::testing::TempDir traces;
  std::string registry;
};

TEST_F(ExportUnderFailingSync, DirectorySyncAfterTheLastRenameIsRetriedThenReported) {
  int syncs = 0;
  const ProcessResult clean = exportWithFailingSync(0, false, syncs);
  ASSERT_TRUE(clean.started);
  ASSERT_EQ(clean.exitStatus, 0) << clean.output << clean.errorOutput;
  const std::string table = dir.read("IntRat.TXT");
  const std::string numbered = dir.read("Palvio2.DBA");
  ASSERT_EQ(countLines(numbered), 100);
  ASSERT_NE(table.find(" New Players :"), std::string::npos);
  // Each replacement syncs its file, then the directory: the table, the record of the numbers
  // given, the registry last.
  ASSERT_EQ(syncs, 6);

  // The repro: only the last fsync fails. Tried again, it goes through.
  int made = 0;
  const ProcessResult once = exportWithFailingSync(syncs, true, made);
  EXPECT_EQ(once.exitStatus, 0) << once.output;
  EXPECT_NE(once.output.find("File IntRat.TXT Creato!"), std::string::npos) << once.output;
  EXPECT_EQ(made, syncs + 1);
  EXPECT_EQ(dir.read("IntRat.TXT"), table);
  EXPECT_EQ(dir.read("Palvio2.DBA"), numbered);

  // A disk that keeps failing: the files stand, the run says so and ends with status 1. (The
  // run used to put the old IntRat.TXT back beside the registry of 100 lines, so the new
  // players never reached a table.)
  const ProcessResult failing = exportWithFailingSync(syncs, false, made);
  EXPECT_EQ(failing.exitStatus, 1);
  EXPECT_NE(failing.output.find(" File IntRat.TXT e Palvio2.DBA Scritti, ma il Disco ha "
                                "Segnalato\r\n un Errore nel Renderli Definitivi!!!"),
            std::string::npos)
      << failing.output;
  EXPECT_EQ(made, syncs + 2) << "the directory sync is tried three times";
  EXPECT_EQ(dir.read("IntRat.TXT"), table);
  EXPECT_EQ(dir.read("Palvio2.DBA"), numbered);

  // Before the commit point a failure puts every file back and says so.
  const ProcessResult early = exportWithFailingSync(syncs - 1, true, made);
  EXPECT_EQ(early.exitStatus, 1);
  EXPECT_NE(early.output.find(" Errore di Scrittura del File Palvio2.DBA!!!"), std::string::npos)
      << early.output;
  EXPECT_EQ(dir.read("IntRat.TXT"), "previous table\n");
  EXPECT_EQ(dir.read("Palvio2.DBA"), registry);
  EXPECT_FALSE(dir.exists("Palvio2.DBT"));
}

}  // namespace
}  // namespace palvio::e2e
