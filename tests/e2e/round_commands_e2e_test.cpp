// The round commands' safety nets through the real binary: pairing an earlier round asks
// before the later rounds go, a withdrawal is offered on the last round only, the scores
// typed survive a crash in the round's draft, and the games against the BYE come filled in.
// The files each journey leaves are checked byte for byte.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "e2e/results_journey.h"

namespace palvio::e2e {
namespace {

using palvio::testing::Game;

class RoundCommandsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  Files files() const { return filesIn(dir_); }

  palvio::testing::TempDir dir_;
  palvio::testing::TempDir scratch_;
};

const std::vector<std::string> kFour = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"};
const std::vector<std::string> kThree = {"Rossi Mario", "Bianchi Luca", "Verdi Anna"};

std::string unplayed(const std::vector<Game>& games) {
  return palvio::testing::roundBytes(0, 0, games);
}

// Rounds 1 to 3 paired, 1 and 2 played, two digits typed in round 3 and left with ESC; the
// director steps back to round 1. "Accoppiamenti" asks first: N and ESC change no file, S
// pairs round 2 anew and takes round 3 and its draft away.
TEST_F(RoundCommandsEndToEnd, PairingAnEarlierRoundAsksBeforeTheLaterRoundsGo) {
  Journey director(dir_.path(), {});
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Open di Prova", kFour));
  ASSERT_NO_FATAL_FAILURE(director.pair(1));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "40244024"));
  ASSERT_NO_FATAL_FAILURE(director.pair(2));
  const std::string round2 = dir_.read("Turno.002");
  ASSERT_NO_FATAL_FAILURE(director.enterResults(2, "40244024"));
  ASSERT_NO_FATAL_FAILURE(director.pair(3));
  director.choose(Journey::kResults);
  ASSERT_TRUE(director.session().waitFor(" Inserimento Risultati ")) << director.screen();
  director.session().sendText("40");
  ASSERT_TRUE(director.session().waitFor("40--..")) << director.screen();
  director.session().sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(3));
  ASSERT_TRUE(dir_.exists("Bozza.003"));
  ASSERT_NO_FATAL_FAILURE(director.stepBack(2));
  ASSERT_NO_FATAL_FAILURE(director.stepBack(1));

  const Files before = files();
  for (const char* answer : {"N", "Escape"}) {
    SCOPED_TRACE(answer);
    director.choose(Journey::kPairing);
    ASSERT_TRUE(director.session().waitFor("Cancellare dai files")) << director.screen();
    ASSERT_TRUE(director.shows("i turni successivi ? (S/N)")) << director.screen();
    director.session().sendKeys({answer});
    ASSERT_TRUE(waitUntil([&] { return !director.shows("Cancellare dai files"); }))
        << director.screen();
    ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(1));
    EXPECT_EQ(files(), before);
  }

  director.choose(Journey::kPairing);
  ASSERT_TRUE(director.session().waitFor("i turni successivi ? (S/N)")) << director.screen();
  director.session().sendText("S");
  ASSERT_TRUE(director.session().waitFor("Versus")) << director.screen();
  director.session().sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(2));
  EXPECT_EQ(dir_.read("Turno.002"), round2) << "round 2 paired anew from round 1's ranking";
  EXPECT_FALSE(dir_.exists("Turno.003"));
  EXPECT_FALSE(dir_.exists("Bozza.003"));
  EXPECT_EQ(dir_.read("Turno.001"), before.at("Turno.001"));
  ASSERT_NO_FATAL_FAILURE(director.leave());
}

// Two rounds played. On round 1 "Ritiro Giocatori" is dimmed and ENTER on it does nothing;
// on round 2, the last, it opens the list.
TEST_F(RoundCommandsEndToEnd, AWithdrawalIsOfferedOnTheLastRoundOnly) {
  Journey director(dir_.path(), {});
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Open di Prova", kFour));
  ASSERT_NO_FATAL_FAILURE(director.pair(1));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "40244024"));
  ASSERT_NO_FATAL_FAILURE(director.pair(2));
  ASSERT_NO_FATAL_FAILURE(director.enterResults(2, "40244024"));
  const auto withdrawalColour = [&] {
    return director.session().captureCells()[21][32].foreground;
  };
  EXPECT_EQ(withdrawalColour(), 15) << "available on the last round";
  ASSERT_NO_FATAL_FAILURE(director.stepBack(1));
  EXPECT_EQ(withdrawalColour(), 7) << "dimmed on an earlier round";

  const Files before = files();
  director.choose(Journey::kWithdrawal);
  // The menu still answers: the selection moves on, no list was opened.
  ASSERT_NO_FATAL_FAILURE(director.stepForward(2));
  EXPECT_FALSE(director.shows("Selezione Ritirato"));
  EXPECT_EQ(files(), before);

  director.choose(Journey::kWithdrawal);
  ASSERT_TRUE(director.session().waitFor(" Selezione Ritirato ")) << director.screen();
  director.session().sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(2));
  EXPECT_EQ(files(), before);
  ASSERT_NO_FATAL_FAILURE(director.leave());
}

// Round 1 of four players: the first game typed, the tens of the second being typed, and the
// program killed. The restarted program shows the kept scores; the round is finished and
// confirmed, and the draft is gone.
TEST_F(RoundCommandsEndToEnd, TheScoresTypedSurviveACrash) {
  {
    Journey director(dir_.path(), {});
    ASSERT_NO_FATAL_FAILURE(director.open(0));
    ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Open di Prova", kFour));
    ASSERT_NO_FATAL_FAILURE(director.pair(1));
    director.choose(Journey::kResults);
    ASSERT_TRUE(director.session().waitFor(" Inserimento Risultati ")) << director.screen();
    director.session().sendText("40243");
    ASSERT_TRUE(director.session().waitFor("3.--..")) << director.screen();
    const std::string kept = unplayed({{0, 1, "40", "24"}, {2, 3, "..", ".."}});
    ASSERT_TRUE(waitUntil([&] { return dir_.read("Bozza.001") == kept; }));

    const int shell = std::stoi(director.session().query("#{pane_pid}"));
    const int palvio = childOf(shell);
    ASSERT_GT(palvio, 0);
    ASSERT_EQ(kill(palvio, SIGKILL), 0);
    ASSERT_TRUE(director.session().waitFor("exited 137")) << director.screen();
  }
  EXPECT_EQ(dir_.read("Turno.001"), unplayed({{0, 1, "..", ".."}, {2, 3, "..", ".."}}))
      << "the round file holds only confirmed rounds";
  EXPECT_EQ(dir_.read("Bozza.001"), unplayed({{0, 1, "40", "24"}, {2, 3, "..", ".."}}));

  Journey restarted(sameDirectoryAgain(dir_, scratch_), {});
  ASSERT_NO_FATAL_FAILURE(restarted.open(1));
  restarted.choose(Journey::kResults);
  ASSERT_TRUE(restarted.session().waitFor(" Inserimento Risultati ")) << restarted.screen();
  const std::vector<std::string> rows = restarted.session().captureText();
  EXPECT_NE(rows[5].find("40--24"), std::string::npos) << restarted.screen();
  EXPECT_NE(rows[7].find("..--.."), std::string::npos) << restarted.screen();
  restarted.session().sendKeys({"Down"});
  restarted.session().sendText("3232");
  ASSERT_TRUE(restarted.session().waitFor("32--32")) << restarted.screen();
  restarted.session().sendKeys({"Enter"});
  ASSERT_TRUE(restarted.session().waitFor(" CLASSIFICA ")) << restarted.screen();
  restarted.session().sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(restarted.expectMenuAt(1));
  ASSERT_NO_FATAL_FAILURE(restarted.leave());

  EXPECT_EQ(dir_.read("Turno.001"), scoredRound(0, 0, {{0, 1, "40", "24"}, {2, 3, "32", "32"}},
                                                {{2, 16, 0}, {0, -16, 2}, {1, 0, 1}, {1, 0, 1}}));
  for (const auto& [name, bytes] : files())
    EXPECT_NE(name.rfind("Bozza", 0), 0u) << name << ": the confirmation takes the draft away";
}

// Three players and the BYE. The BYE's game comes filled in as 64-00 (the round file keeps
// ".."), a score that makes the BYE win is refused, and the game stays editable.
TEST_F(RoundCommandsEndToEnd, TheGameAgainstTheByeComesFilledIn) {
  Journey director(dir_.path(), {});
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  ASSERT_NO_FATAL_FAILURE(director.registerEntrants("Open di Prova", kThree));
  ASSERT_NO_FATAL_FAILURE(director.pair(1));
  EXPECT_EQ(dir_.read("Turno.001"), unplayed({{0, 1, "..", ".."}, {2, 3, "..", ".."}}));

  director.choose(Journey::kResults);
  ASSERT_TRUE(director.session().waitFor(" Inserimento Risultati ")) << director.screen();
  EXPECT_NE(director.session().captureText()[7].find("64--00"), std::string::npos)
      << director.screen();
  director.session().sendText("40242440");
  ASSERT_TRUE(director.session().waitFor("24--40")) << director.screen();
  director.session().sendKeys({"Enter"});
  ASSERT_TRUE(director.session().waitFor("Risultato Errato")) << director.screen();
  director.session().sendText("x");
  ASSERT_TRUE(waitUntil([&] { return !director.shows("Risultato Errato"); })) << director.screen();
  director.session().sendText("3020");
  ASSERT_TRUE(director.session().waitFor("30--20")) << director.screen();
  director.session().sendKeys({"Enter"});
  ASSERT_TRUE(director.session().waitFor(" CLASSIFICA ")) << director.screen();
  director.session().sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(1));
  EXPECT_EQ(dir_.read("Turno.001"), scoredRound(0, 0, {{0, 1, "40", "24"}, {2, 3, "30", "20"}},
                                                {{2, 16, 0}, {0, -16, 2}, {2, 10, 0}, {0, 0, 2}}));

  // Round 2: only the other game is typed; the BYE's game is confirmed as it came.
  ASSERT_NO_FATAL_FAILURE(director.pair(2));
  director.choose(Journey::kResults);
  ASSERT_TRUE(director.session().waitFor(" Inserimento Risultati ")) << director.screen();
  director.session().sendText("4024");
  ASSERT_TRUE(director.session().waitFor("40--24")) << director.screen();
  director.session().sendKeys({"Enter"});
  ASSERT_TRUE(director.session().waitFor(" CLASSIFICA ")) << director.screen();
  director.session().sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(2));
  ASSERT_NO_FATAL_FAILURE(director.leave());

  // Bianchi Luca, last of the active players, meets the BYE in the second game.
  const std::string byeGame = dir_.read("Turno.002").substr(4 + 10, 10);
  const std::string byeSecond = unplayed({{1, 3, "64", "00"}}).substr(4);
  const std::string byeFirst = unplayed({{3, 1, "00", "64"}}).substr(4);
  EXPECT_TRUE(byeGame == byeSecond || byeGame == byeFirst);
  EXPECT_FALSE(dir_.exists("Bozza.001"));
  EXPECT_FALSE(dir_.exists("Bozza.002"));
}

}  // namespace
}  // namespace palvio::e2e
