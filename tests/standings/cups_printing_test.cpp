// Printing through a real spooler: the test starts its own CUPS scheduler (Debian's cupsd, on
// a socket in a fresh directory) with a queue whose device appends each job to a file, and
// stops it at the end. The standings printout typed from the standings screen with
// PALVIO_PRINTER=lp:QUEUE reaches the file as UTF-8, degree signs and frames included; a
// disabled queue and a missing one answer "Stampante non Pronta!!", and a queue name full of
// shell syntax stays a name.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "e2e/child_process.h"
#include "results_rig.h"
#include "screens/standings/standings_screen.h"
#include "standings/standings_printout.h"

namespace palvio::standings::testing {
namespace {

using namespace std::chrono_literals;

class Spooler : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::access("/usr/sbin/cupsd", X_OK), 0)
        << "cupsd is missing (tools/ensure-deps.sh web)";
    const std::string root = dir_.path();
    // The jobs' device runs as the spooler's user: its folder must be open to it.
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(dir_.file("jobs").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(dir_.file("jobs").c_str(), 0777), 0);
    dir_.write(
        "cupsd.conf",
        "Listen " + socket() +
            "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
            "<Policy default>\n<Limit All>\nOrder deny,allow\nAllow all\n</Limit>\n</Policy>\n");
    dir_.write("cups-files.conf",
               "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root +
                   "/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nErrorLog " +
                   root + "/error_log\nAccessLog " + root + "/access_log\nPageLog " + root +
                   "/page_log\nServerBin " + root + "/bin\nDataDir /usr/share/cups\n");
    for (const char* folder : {"spool", "tmp", "cache", "state", "bin", "bin/backend"})
      std::filesystem::create_directories(dir_.file(folder));
    for (const char* part : {"daemon", "filter", "cgi-bin", "notifier", "monitor", "driver"})
      std::filesystem::create_directory_symlink(std::string("/usr/lib/cups/") + part,
                                                dir_.file(std::string("bin/") + part));
    // The device: each job appended to the file its URI names.
    dir_.write("bin/backend/tofile",
               "#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct tofile \"Unknown\" \"file\"'; exit 0; }\n"
               "cat \"${6:--}\" >> \"${DEVICE_URI#tofile:}\"\n");
    ASSERT_EQ(::chmod(dir_.file("bin/backend/tofile").c_str(), 0755), 0);

    scheduler_ = ::fork();
    ASSERT_GE(scheduler_, 0);
    if (scheduler_ == 0) {
      const std::string conf = dir_.file("cupsd.conf");
      const std::string files = dir_.file("cups-files.conf");
      ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr);
      ::_exit(127);
    }
    ::setenv("CUPS_SERVER", socket().c_str(), 1);
    ASSERT_TRUE(waitUntil([] {
      return command({"lpstat", "-r"}).find("is running") != std::string::npos;
    })) << dir_.read("error_log");
    ASSERT_EQ(
        command({"lpadmin", "-p", "Palvio", "-E", "-v", "tofile:" + dir_.file("jobs/out.txt")}),
        "");
  }

  void TearDown() override {
    if (scheduler_ > 0) {
      ::kill(scheduler_, SIGTERM);
      int status = 0;
      ::waitpid(scheduler_, &status, 0);
    }
    ::unsetenv("CUPS_SERVER");
  }

  std::string socket() const { return dir_.file("cups.sock"); }

  static std::string command(const std::vector<std::string>& argv) {
    e2e::ProcessOptions options;
    options.limit = std::chrono::seconds(30);
    return e2e::runProcess(argv, options).output;
  }
  static bool waitUntil(const std::function<bool()>& done) {
    for (auto until = std::chrono::steady_clock::now() + 30s;
         std::chrono::steady_clock::now() < until;) {
      if (done()) return true;
      std::this_thread::sleep_for(100ms);
    }
    return done();
  }

  palvio::testing::TempDir dir_;
  pid_t scheduler_ = -1;
};

using palvio::testing::textOf;

// `count` named players, entrant i with count - i points, after round 3.
void rankedField(core::TournamentState& state, int count) {
  nameTournament(state);
  for (int i = 0; i < count; ++i) {
    state.roster[static_cast<std::size_t>(i)] = palvio::testing::typedName(playerName(i + 1));
    state.standings[static_cast<std::size_t>(i)] = {
        static_cast<std::int16_t>(count - i), 0, 0, 0, 0, 0};
  }
  state.entrantCount = static_cast<std::int16_t>(count);
  state.currentRound = state.lastRound = 3;
  rankStandingsOfState(state);
}

std::vector<platform::Cell> noticeOf(ResultsRig& rig) {
  rig.steps({{"S"}, {"x"}, {"Esc"}});
  screens::showStandings(rig.console, *rig.state, *rig.printer);
  return rig.views().at(1);
}

TEST_F(Spooler, AStandingsPrintoutBecomesOneUtf8Job) {
  ResultsRig rig;
  rankedField(*rig.state, 5);
  rig.printer = platform::printerFromSetting("lp:Palvio");
  rig.steps({{"S"}, {"Esc"}});
  screens::showStandings(rig.console, *rig.state, *rig.printer);
  // The printout is ASCII but for its degree signs (CP437 0xF8); line ends stay CR LF.
  std::string expected = standingsPrintout(*rig.state);
  for (std::size_t at; (at = expected.find('\xF8')) != std::string::npos;)
    expected.replace(at, 1, "\u00B0");
  ASSERT_TRUE(waitUntil([&] { return dir_.read("jobs/out.txt").size() >= expected.size(); }))
      << dir_.read("error_log");
  EXPECT_EQ(dir_.read("jobs/out.txt"), expected);
  EXPECT_NE(expected.find("Classifica del Turno  3\u00B0"), std::string::npos);

  // Accents and the frames of the screens' character set, as they are drawn.
  ASSERT_TRUE(rig.printer->print("Citt\x85 \xC9\xCD\xBB \xBA\xB3 \xC8\xCD\xBC\r\n"));
  const std::string framed = expected + "Città ╔═╗ ║│ ╚═╝\r\n";
  EXPECT_TRUE(waitUntil([&] { return dir_.read("jobs/out.txt") == framed; }))
      << dir_.read("jobs/out.txt");
}

TEST_F(Spooler, ADisabledOrMissingQueueIsNotReady) {
  ResultsRig rig;
  rankedField(*rig.state, 3);
  ASSERT_EQ(command({"cupsdisable", "Palvio"}), "");
  rig.printer = platform::printerFromSetting("lp:Palvio");
  EXPECT_EQ(palvio::testing::textOf(noticeOf(rig), 30, 12, 22), "Stampante non Pronta!!");

  ResultsRig missing;
  rankedField(*missing.state, 3);
  missing.printer = platform::printerFromSetting("lp:Nessuna");
  EXPECT_EQ(palvio::testing::textOf(noticeOf(missing), 30, 12, 22), "Stampante non Pronta!!");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("jobs/out.txt")));

  // The queue's name is one argument of lpstat and lp: no shell ever reads it.
  const std::string touched = dir_.file("touched");
  auto odd = platform::printerFromSetting(("lp:Palvio;touch " + touched + ";").c_str());
  EXPECT_NE(odd->status() & 0xA8, 0x80);
  EXPECT_FALSE(odd->print("x\r\n"));
  EXPECT_FALSE(std::filesystem::exists(touched));
}

}  // namespace
}  // namespace palvio::standings::testing
