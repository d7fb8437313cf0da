// The director's control over the pairing on the real binary: the entrant list seeded by the
// ratings of the player database, the first round by halves, a pair forbidden after the
// system made it in round 2 (the round paired again without it), and an exchange by hand in
// round 3 that repeats a game, confirmed at its warning. Every file of the directory is
// checked after each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forbidden_pairs.h"
#include "e2e/results_journey.h"

namespace palvio::e2e {
namespace {

using palvio::testing::Game;
using palvio::testing::game;

const std::string kTitle = "Torneo Sociale";
// As typed; the database rates all but Blu Marco.
const std::vector<std::string> kTyped = {"Neri Paolo",   "Rossi Mario", "Verdi Anna",
                                         "Bianchi Luca", "Gialli Rosa", "Blu Marco"};
const std::vector<std::string> kSeeded = {"Bianchi Luca", "Verdi Anna",  "Rossi Mario",
                                          "Neri Paolo",   "Gialli Rosa", "Blu Marco"};

std::string database() {
  std::string file = "Ultimo Torneo : Open\r\n\r\n";
  for (const auto& [name, rating] :
       std::vector<std::pair<std::string, int>>{{"BIANCHI LUCA", 1900},
                                                {"GIALLI ROSA", 1500},
                                                {"NERI PAOLO", 1600},
                                                {"ROSSI MARIO", 1700},
                                                {"VERDI ANNA", 1800}}) {
    char line[80];
    std::snprintf(line, sizeof line, "%-22sB ROMA  %4d    23    +12    01/02/2026\r\n",
                  name.c_str(), rating);
    file += line;
  }
  return file;
}

std::vector<core::PairingRecord> records(const std::vector<Game>& games) {
  std::vector<core::PairingRecord> out;
  for (const Game& g : games) out.push_back(game(g.black, g.white, g.blackDiscs, g.whiteDiscs));
  return out;
}

std::string unplayed(const std::vector<Game>& games) {
  return palvio::testing::roundBytes(0, 0, games);
}

class PairingControlEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    dir_.write("Palvio.DBA", database());
    expected_["Palvio.DBA"] = database();
  }

  // The directory holds exactly the files expected (the lock aside), byte for byte, once the
  // save the screen has shown has reached the disk (a moment later, on a busy machine).
  void expectFiles(const char* step) {
    std::vector<std::string> faults;
    waitUntil([&] {
      faults = differences();
      return faults.empty();
    });
    for (const std::string& fault : faults) ADD_FAILURE() << step << ": " << fault;
  }

  std::vector<std::string> differences() const {
    Files onDisk = filesIn(dir_);
    onDisk.erase("Palvio.LCK");
    std::vector<std::string> faults;
    for (const auto& [name, bytes] : expected_) {
      const auto found = onDisk.find(name);
      if (found == onDisk.end())
        faults.push_back(name + " missing");
      else if (!bytes.empty() && found->second != bytes)
        faults.push_back(name + " differs");
    }
    for (const auto& [name, bytes] : onDisk)
      if (!expected_.contains(name)) faults.push_back(name + " not expected");
    return faults;
  }

  // The reports a confirmation writes are the results journeys' to check; here they are
  // taken as written, and every later step must leave them so.
  void takeReports() {
    for (const char* name : {"Rating.TXT", "Risult.TXT"}) expected_[name] = dir_.read(name);
  }

  palvio::testing::TempDir dir_;
  palvio::testing::TempDir printerDir_;
  Files expected_;
};

TEST_F(PairingControlEndToEnd, SeedingHalvesAForbiddenPairAndAnExchangeByHand) {
  Journey director(dir_.path(), {}, "file:" + printerDir_.file("stampa.txt"));
  ASSERT_NO_FATAL_FAILURE(director.open(0));
  TmuxSession& session = director.session();

  // Typed in any order, the list is seeded with Ctrl+R: the rated by rating, Blu Marco last.
  director.choose(Journey::kEntry);
  ASSERT_TRUE(session.waitFor(" Nome Torneo ")) << director.screen();
  session.sendText(kTitle);
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor(" Database Giocatori ")) << director.screen();
  ASSERT_TRUE(session.waitFor("^R - Rating")) << director.screen();
  for (const std::string& name : kTyped) {
    session.sendText(name);
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitFor(name)) << director.screen();
  }
  session.sendKeys({"C-r"});
  ASSERT_TRUE(session.waitFor("  1: Bianchi Luca")) << director.screen();
  ASSERT_TRUE(session.waitFor("  6: Blu Marco")) << director.screen();
  expected_["Palvio1.Dat"] = palvio::testing::rosterBytes(kTitle, kSeeded);
  expectFiles("seeded");
  session.sendKeys({"Escape"});
  ASSERT_TRUE(waitUntil([&] { return !director.shows("Nome Torneo"); })) << director.screen();
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(0));
  expected_["Palvio2.Dat"] = palvio::testing::withdrawalFile(0, {});
  expectFiles("entry list left");

  // Round 1 by halves: 1-4, 5-2, 3-6, colours alternating by board.
  director.choose(Journey::kPairing);
  ASSERT_TRUE(session.waitFor("Turno Casuale ? (S/N)")) << director.screen();
  session.sendText("M");
  ASSERT_TRUE(session.waitFor("Versus")) << director.screen();
  session.sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(1));
  std::string cycles(100, '\0');
  cycles[0] = cycles[2] = '\x01';
  expected_["Palvio3.Dat"] = cycles;
  expected_["Turno.001"] = unplayed({{0, 3, "..", ".."}, {4, 1, "..", ".."}, {2, 5, "..", ".."}});
  expectFiles("round 1 paired");

  const std::vector<Game> round1 = {{0, 3, "40", "24"}, {4, 1, "40", "24"}, {2, 5, "40", "24"}};
  ASSERT_NO_FATAL_FAILURE(director.enterResults(1, "402440244024", "N"));
  expected_["Turno.001"] = palvio::testing::playedRound(6, records(round1));
  takeReports();
  expectFiles("round 1 confirmed");

  // Round 2 as the system pairs it; Bianchi Luca - Rossi Mario is then forbidden from the
  // list, and the round paired again from round 1.
  director.choose(Journey::kPairing);
  ASSERT_TRUE(session.waitFor("Versus")) << director.screen();
  expected_["Turno.002"] = unplayed({{0, 2, "..", ".."}, {3, 4, "..", ".."}, {1, 5, "..", ".."}});
  expectFiles("round 2 paired");
  session.sendText("V");
  ASSERT_TRUE(session.waitFor(" Incontri Vietati ")) << director.screen();
  session.sendKeys({"IC"});
  ASSERT_TRUE(session.waitFor(" Scelta Giocatore ")) << director.screen();
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor(" Scelta Avversario ")) << director.screen();
  session.sendKeys({"Down"});
  session.sendKeys({"Down"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Bianchi Luca")) << director.screen();
  core::ForbiddenPairs forbidden;
  forbidden.pairs.push_back(
      {{palvio::testing::typedName("Bianchi Luca"), palvio::testing::typedName("Rossi Mario")}});
  expected_["Palvio4.Dat"] = core::forbiddenPairsBytes(forbidden);
  expectFiles("pair forbidden");
  session.sendKeys({"Escape"});
  // The list's own keys back on row 25 after the forbidden pairs' keys.
  ASSERT_TRUE(session.waitFor(" ESC - Uscita   S - Stampa Accoppiamenti    V - Incontri Vietati"))
      << director.screen();
  session.sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(2));

  ASSERT_NO_FATAL_FAILURE(director.stepBack(1));
  director.choose(Journey::kPairing);
  ASSERT_TRUE(session.waitFor("i turni successivi ? (S/N)")) << director.screen();
  session.sendText("S");
  ASSERT_TRUE(session.waitFor("Versus")) << director.screen();
  session.sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(2));
  // Bianchi Luca meets Gialli Rosa instead; cycles and reports as they were.
  expected_["Turno.002"] = unplayed({{0, 4, "..", ".."}, {1, 2, "..", ".."}, {3, 5, "..", ".."}});
  expectFiles("round 2 paired again");

  const std::vector<Game> round2 = {{0, 4, "40", "24"}, {1, 2, "40", "24"}, {3, 5, "40", "24"}};
  ASSERT_NO_FATAL_FAILURE(director.enterResults(2, "402440244024", "N"));
  expected_["Turno.002"] = palvio::testing::playedRound(6, records(round2));
  takeReports();
  expectFiles("round 2 confirmed");

  director.choose(Journey::kPairing);
  ASSERT_TRUE(session.waitFor("C - Cambio")) << director.screen();
  expected_["Turno.003"] = unplayed({{1, 0, "..", ".."}, {2, 3, "..", ".."}, {4, 5, "..", ".."}});
  expectFiles("round 3 paired");

  // Neri Paolo and Gialli Rosa exchange places: Neri Paolo would meet Blu Marco again, and the
  // change waits for the director's S.
  session.sendText("C");
  ASSERT_TRUE(session.waitFor(" Giocatore da Spostare ")) << director.screen();
  for (int i = 0; i < 3; ++i) session.sendKeys({"Down"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor(" Scambiare con ")) << director.screen();
  for (int i = 0; i < 4; ++i) session.sendKeys({"Down"});
  session.sendKeys({"Enter"});
  ASSERT_TRUE(session.waitFor("Incontro gi\xC3\xA0 disputato :")) << director.screen();
  ASSERT_TRUE(session.waitFor("Neri Paolo - Blu Marco")) << director.screen();
  expectFiles("exchange asked");
  session.sendText("S");
  ASSERT_TRUE(waitUntil([&] { return !director.shows("Confermare il cambio"); }))
      << director.screen();
  expected_["Turno.003"] = unplayed({{1, 0, "..", ".."}, {2, 4, "..", ".."}, {3, 5, "..", ".."}});
  expectFiles("exchange confirmed");

  // The printout follows the change.
  session.sendText("S");
  std::string printout = "\r\n  *********************** TURNO  3 ***********************\r\n\r\n";
  for (const auto& [black, white] : std::vector<std::pair<int, int>>{{1, 0}, {2, 4}, {3, 5}})
    printout += "  " + paddedName(kSeeded[static_cast<std::size_t>(black)], 23) + " __ / __  " +
                paddedName(kSeeded[static_cast<std::size_t>(white)], 23) + "\r\n";
  EXPECT_TRUE(waitUntil([&] { return printerDir_.read("stampa.txt") == printout; }))
      << printerDir_.read("stampa.txt");
  session.sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(director.expectMenuAt(3));
  expectFiles("round 3 left");

  director.leave();
}

}  // namespace
}  // namespace palvio::e2e
