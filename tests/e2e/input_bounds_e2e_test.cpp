// The real binary on inputs no tournament directory should hold: huge sparse files, FIFOs and
// device links in place of data files, and a memory limit. Every run must end as its messages
// say (never hang, never abort), and the interactive run must reach its menu.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/palvio_in_tmux.h"
#include "e2e/tmux_session.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"

namespace palvio::e2e {
namespace {

constexpr const char* kPalvio = PALVIO_BINARY;

// The sanitizer reserves terabytes of address space at start: no address-space limit fits it.
// (GCC says so by a macro, clang by a feature test.)
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCanBeLimited = false;
#elif defined(__has_feature)
constexpr bool kAddressSpaceCanBeLimited = !__has_feature(address_sanitizer);
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

// prlimit and its options, limiting the address space to `megabytes` (nothing when it cannot).
std::vector<std::string> memoryLimit(int megabytes) {
  if (!kAddressSpaceCanBeLimited) return {};
  return {"prlimit", "--as=" + std::to_string(std::int64_t{megabytes} << 20), "--"};
}

void makeSparse(const palvio::testing::TempDir& dir, const std::string& name, std::uintmax_t size) {
  dir.write(name, "");
  std::filesystem::resize_file(dir.file(name), size);
}

struct BatchCase {
  const char* name;
  const char* run;
  void (*prepare)(const palvio::testing::TempDir& dir);
  int memoryMegabytes;  // 0: no limit
  const char* endsWith;
};

// The run's keys come through a pipe: any key for the key wait, then the date for CalcRat.
ProcessResult runBatch(const palvio::testing::TempDir& dir, const BatchCase& c) {
  std::vector<std::string> argv = {"sh", "-c", "printf 'x25121997' | exec \"$@\"", "sh"};
  if (c.memoryMegabytes > 0)
    for (std::string& word : memoryLimit(c.memoryMegabytes)) argv.push_back(word);
  argv.push_back(kPalvio);
  argv.push_back(c.run);
  ProcessOptions options;
  options.directory = dir.path();
  return runProcess(argv, options);
}

TEST(InputBoundsEndToEnd, BatchRunsRefuseWhatIsNoFileOfTheirs) {
  const std::vector<BatchCase> table = {
      // Before: an uncaught std::bad_alloc under the limit (exit status 134).
      {"a 4 GB Rating.TXT", "CalcRat",
       [](const palvio::testing::TempDir& dir) { makeSparse(dir, "Rating.TXT", 4ULL << 30); }, 256,
       " File Rating.TXT Non Leggibile!!!\r\n\r\n"},
      {"Rating.TXT a FIFO", "CalcRat",
       [](const palvio::testing::TempDir& dir) {
         ASSERT_EQ(::mkfifo(dir.file("Rating.TXT").c_str(), 0644), 0);
       },
       0, " File Rating.TXT Non Leggibile!!!\r\n\r\n"},
      // Before: the run read /dev/zero until memory ran out.
      {"Risult.TXT linked to /dev/zero", "IntRat",
       [](const palvio::testing::TempDir& dir) {
         std::filesystem::create_symlink("/dev/zero", dir.file("Risult.TXT"));
       },
       256, " File Risult.TXT Non Trovato!!!\r\n\r\n"},
      {"Risult.TXT a FIFO", "IntRat",
       [](const palvio::testing::TempDir& dir) {
         ASSERT_EQ(::mkfifo(dir.file("Risult.TXT").c_str(), 0644), 0);
       },
       0, " File Risult.TXT Non Trovato!!!\r\n\r\n"},
  };
  for (const BatchCase& c : table) {
    SCOPED_TRACE(c.name);
    palvio::testing::TempDir dir;
    c.prepare(dir);
    const ProcessResult result = runBatch(dir, c);
    ASSERT_TRUE(result.started);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 1) << result.errorOutput;
    const std::string end = c.endsWith;
    ASSERT_GE(result.output.size(), end.size());
    EXPECT_EQ(result.output.substr(result.output.size() - end.size()), end) << result.output;
  }
}

// Memory that runs out in the middle of a run ends it with the program's own message.
TEST(InputBoundsEndToEnd, OutOfMemoryEndsWithTheMessageAndStatusOne) {
  if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "a sanitizer build cannot run under a limit";
  palvio::testing::TempDir dir;
  // Within the text limit, but more than the address space left to the run.
  makeSparse(dir, "Risult.TXT", 60ULL << 20);
  const ProcessResult result = runBatch(dir, {"", "IntRat", nullptr, 40, ""});
  ASSERT_TRUE(result.started);
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.output.find("\r\n\r\n Memoria Insufficiente !!!\r\n Bisogno di 279972 bytes, "
                               "invece si hanno solo "),
            std::string::npos)
      << result.output;
  EXPECT_FALSE(dir.exists("IntRat.TXT"));
}

class InteractiveInputBounds : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  static void leave(TmuxSession& session) {
    session.sendKeys({"Escape"});
    ASSERT_TRUE(session.waitFor("Uscire ? (S/N)")) << session.screenText();
    session.sendText("S");
    EXPECT_TRUE(session.waitFor("exited 0")) << session.screenText();
  }

  palvio::testing::TempDir dir_;
};

// Before: 10 s and 2.1 GB of memory to reach the menu (an abort under the limit).
TEST_F(InteractiveInputBounds, HugeSparseRosterReachesTheMenuUnderAMemoryLimit) {
  dir_.write("Palvio1.Dat", palvio::testing::fourPlayerRoster());
  std::filesystem::resize_file(dir_.file("Palvio1.Dat"), 2ULL << 30);
  auto session = startPalvio(dir_.path(), "none", {}, memoryLimit(256));
  ASSERT_TRUE(session->waitFor("Batti un tasto")) << session->screenText();
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor("TURNO : 0 ")) << session->screenText();
  leave(*session);
}

// The interactive run too: the terminal is given back before the message.
TEST_F(InteractiveInputBounds, OutOfMemoryLeavesTheScreenWithTheMessage) {
  if (!kAddressSpaceCanBeLimited) GTEST_SKIP() << "a sanitizer build cannot run under a limit";
  makeSparse(dir_, "Palvio.DBA", 60ULL << 20);
  auto session = startPalvio(dir_.path(), "none", {}, memoryLimit(40));
  ASSERT_TRUE(session->waitFor("Batti un tasto")) << session->screenText();
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor("exited ")) << session->screenText();
  EXPECT_TRUE(session->waitFor("exited 1")) << session->screenText();
  const std::string screen = session->screenText();
  EXPECT_NE(screen.find("Memoria Insufficiente !!!"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Bisogno di 80405 bytes"), std::string::npos) << screen;
  EXPECT_EQ(session->query("#{alternate_on}"), "0");
}

// Before: start-up hung on a blank screen, waiting for a writer.
TEST_F(InteractiveInputBounds, FifosInPlaceOfTheRosterAndARoundStopNothing) {
  for (const auto& [name, bytes] : palvio::testing::threeRoundTournament()) dir_.write(name, bytes);
  std::filesystem::remove(dir_.file("Palvio1.Dat"));
  ASSERT_EQ(::mkfifo(dir_.file("Palvio1.Dat").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(dir_.file("Turno.004").c_str(), 0644), 0);
  auto session = startPalvio(dir_.path());
  ASSERT_TRUE(session->waitFor("Batti un tasto")) << session->screenText();
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor("File Turno.004 Non Leggibile!!")) << session->screenText();
  EXPECT_TRUE(session->waitFor("Accoppiamenti non disponibili")) << session->screenText();
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor("TURNO : 4 ")) << session->screenText();
  leave(*session);
}

}  // namespace
}  // namespace palvio::e2e
