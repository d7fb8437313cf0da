// Publishing through the real binary: with web/ in the tournament directory every paired and
// every confirmed round, and leaving with the later rounds deleted, refreshes the site; without it
// nothing is written beside the tournament's own files. `palvio Web` builds the site in one go.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/results_journey.h"

namespace palvio::e2e {
namespace {

// Four entrants make two games a round, so each digit string given to enterResults below holds
// eight digits: two per score, two scores per game.
const std::vector<std::string> kFour = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"};

// Bare names of the entries directly in `folder`; a subfolder counts as one name and is not
// descended into. The iterator throws if the folder does not exist.
std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

class WebEndToEnd : public ::testing::Test {
 protected:
  // A skip raised in SetUp keeps the test body from running, so without tmux the keyword test is
  // skipped too, although it starts no session.
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  palvio::testing::TempDir dir_;
  // A session's working directory has to be unique, since its tmux server socket is named after
  // it. A second session on the same tournament therefore gets its path from sameDirectoryAgain,
  // which takes this folder as well.
  palvio::testing::TempDir scratch_;
};

TEST_F(WebEndToEnd, ConfirmedRoundsRefreshTheSiteOnlyWhileWebExists) {
  // The folder's presence is what turns publishing on, so it has to be there before the first
  // round is paired.
  std::filesystem::create_directory(dir_.file("web"));
  {
    Journey director(dir_.path(), {});
    // An ASSERT that fails inside a helper returns from that helper only; the wrapper makes the
    // failure stop the test as well.
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Torneo di prova", kFour));
    ASSERT_NO_FATAL_FAILURE(director.pair(1));
    // Typed as 40-24 and 32-32; the page shows the first as "40 - 24".
    ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "40243232"));
    EXPECT_NE(dir_.read("web/turno-001.html").find("<td class=\"n\">40 - 24</td>"),
              std::string::npos);
    EXPECT_NE(dir_.read("web/classifica.html").find("<h1>Classifica del turno 1</h1>"),
              std::string::npos);
    ASSERT_NO_FATAL_FAILURE(director.pair(2));
    ASSERT_NO_FATAL_FAILURE(director.enterResults(2, "33312044"));
    EXPECT_NE(dir_.read("web/turno-002.html").find("<td class=\"n\">33 - 31</td>"),
              std::string::npos);
    EXPECT_NE(dir_.read("web/classifica.html").find("<h1>Classifica del turno 2</h1>"),
              std::string::npos);
    // Back to round 1 and out, the later round deleted: its pages go too.
    ASSERT_NO_FATAL_FAILURE(director.stepBack(1));
    // Leaving with "S" deletes round 2, which the checks after this block depend on; the second
    // session leaves without an argument and keeps its rounds.
    ASSERT_NO_FATAL_FAILURE(director.leave("S"));
  }
  EXPECT_FALSE(dir_.exists("Turno.002"));
  EXPECT_FALSE(dir_.exists("web/turno-002.html"));
  // The ranking page had moved on to round 2, so finding round 1 here shows it was written again,
  // not just left alone.
  EXPECT_NE(dir_.read("web/classifica.html").find("<h1>Classifica del turno 1</h1>"),
            std::string::npos);

  // Publishing turned off: the next round writes the tournament's files and nothing else.
  std::filesystem::remove_all(dir_.file("web"));
  {
    Journey director(sameDirectoryAgain(dir_, scratch_), {});
    // With round 2 deleted, the tournament reopens at round 1.
    ASSERT_NO_FATAL_FAILURE(director.open(1));
    ASSERT_NO_FATAL_FAILURE(director.pair(2));
    ASSERT_NO_FATAL_FAILURE(director.enterResults(2, "33312044"));
    ASSERT_NO_FATAL_FAILURE(director.leave());
  }
  // The check runs one way: a listed file may be absent, but an unlisted name fails, be it a
  // recreated "web" or a leftover draft.
  const std::set<std::string> tournamentFiles = {"Palvio1.Dat", "Palvio2.Dat", "Palvio3.Dat",
                                                 "Turno.001",   "Turno.002",   "Risult.TXT",
                                                 "Rating.TXT",  "Palvio.LCK"};
  for (const std::string& name : namesIn(dir_.path()))
    EXPECT_TRUE(tournamentFiles.contains(name)) << name << " written";
}

// The players find their tables while the director still has the list on screen; the
// results fill the same page in once confirmed.
TEST_F(WebEndToEnd, ThePairingsArePublishedAsSoonAsTheRoundIsPaired) {
  std::filesystem::create_directory(dir_.file("web"));
  Journey director(dir_.path(), {});
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Torneo di prova", kFour));
  const std::string inPlay = "<a href=\"turno-001.html\">Accoppiamenti del turno 1</a>";
  // The checks run inside pair(), before any score is typed. A failed ASSERT in the lambda leaves
  // only the lambda, and the wrapper around pair() then stops the test.
  ASSERT_NO_FATAL_FAILURE(director.pair(1, [&] {
    ASSERT_TRUE(dir_.exists("web/turno-001.html"));
    const std::string round = dir_.read("web/turno-001.html");
    EXPECT_NE(round.find("Risultati non ancora inseriti."), std::string::npos) << round;
    for (const std::string& name : kFour) EXPECT_NE(round.find(name), std::string::npos) << name;
    // A printed result such as "40 - 24" would match this; an unplayed game has a lone "-" in its
    // cell.
    EXPECT_EQ(round.find(" - 24"), std::string::npos);
    EXPECT_NE(round.find("<td class=\"n\">-</td></tr>"), std::string::npos) << round;
    EXPECT_NE(dir_.read("web/index.html").find(inPlay), std::string::npos);
    EXPECT_FALSE(dir_.exists("web/classifica.html"));
  }));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "40243232"));
  EXPECT_NE(dir_.read("web/turno-001.html").find("<td class=\"n\">40 - 24</td>"),
            std::string::npos);
  // Searched without a round number, so a link to the pairings of any round would fail here.
  EXPECT_EQ(dir_.read("web/index.html").find("Accoppiamenti del turno"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(director.pair(2, [&] {
    ASSERT_TRUE(dir_.exists("web/turno-002.html"));
    EXPECT_NE(dir_.read("web/turno-002.html").find("Risultati non ancora inseriti."),
              std::string::npos);
    EXPECT_NE(dir_.read("web/index.html").find("Accoppiamenti del turno 2"), std::string::npos);
    // While round 2 is being played, the ranking stays that of the last confirmed round.
    EXPECT_NE(dir_.read("web/classifica.html").find("<h1>Classifica del turno 1</h1>"),
              std::string::npos);
    EXPECT_FALSE(dir_.exists("web/classifica-002.html"));
  }));
  ASSERT_NO_FATAL_FAILURE(director.leave());
}

TEST_F(WebEndToEnd, TheWebKeywordBuildsTheSiteOrSaysWhyNot) {
  // A roster with no rounds is enough for the index page, and here the program has to create web/
  // itself.
  dir_.write("Palvio1.Dat", palvio::testing::rosterBytes("Torneo di prova", kFour));
  ProcessOptions options;
  options.directory = dir_.path();
  const ProcessResult built = runProcess({PALVIO_BINARY, "web"}, options);
  EXPECT_EQ(built.exitStatus, 0);
  EXPECT_NE(built.output.find(" Pagine web create!"), std::string::npos) << built.output;
  EXPECT_NE(dir_.read("web/index.html").find("Rossi Mario"), std::string::npos);

  std::filesystem::remove_all(dir_.file("web"));
  // A regular file holding the name keeps the folder from being created. The keyword is spelt
  // "Web" this time and "web" above, so both spellings are covered.
  dir_.write("web", "a file where the folder should be");
  const ProcessResult refused = runProcess({PALVIO_BINARY, "Web"}, options);
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_NE(refused.output.find("Errore di Scrittura delle pagine web!!!"), std::string::npos)
      << refused.output;
}

}  // namespace
}  // namespace palvio::e2e
