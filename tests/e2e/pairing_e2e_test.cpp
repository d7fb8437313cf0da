// Pairing the first round through the real binary: seven players registered at the keyboard
// (the bye entry makes eight), "Accoppiamenti" with N at the random-order question, the list
// on screen, the printout sent to a file printer, and the round file byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/palvio_in_tmux.h"
#include "e2e/tmux_session.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"

namespace palvio::e2e {
namespace {

// The order matters: the checks below refer to entrants by index from 0 in this order, with the
// bye entry as 7. The last name has 25 characters, so it also exercises the cut made by the entry
// list.
const std::vector<std::string> kPlayers = {"Rossi Mario",
                                           "Bianchi Luca",
                                           "Verdi Anna",
                                           "Neri Paolo",
                                           "Gialli Rosa",
                                           "Blu Marco",
                                           "Viola Sara Maria Lucrezia"};

class PairingEndToEnd : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running, so a machine without tmux reports a skip and not
  // a failure.
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  std::unique_ptr<TmuxSession> start() {
    return startPalvio(dir_.path(), "file:" + printerDir_.file("stampa.txt"));
  }

  // The fixture owns both directories, so they outlive the session, which is local to the test
  // body.
  palvio::testing::TempDir dir_;
  palvio::testing::TempDir printerDir_;
};

// The length counts screen cells, not bytes: a glyph of several bytes is appended whole and still
// uses up one step.
std::string textAt(const CapturedScreen& cells, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += cellAt(cells, column + i, row).glyph;
  return text;
}

// Shortens or pads to exactly the given length: "Blu Marco" at 29 gets 20 trailing spaces.
// Comparing the padding too shows that nothing else follows the name in its field.
std::string cut(const std::string& name, std::size_t length) {
  std::string text = name.substr(0, length);
  text.resize(length, ' ');
  return text;
}

TEST_F(PairingEndToEnd, FirstRoundOfSevenPlayersIsStoredListedAndPrinted) {
  auto session = start();
  ASSERT_TRUE(session->waitFor("Batti un tasto")) << session->screenText();
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor("TURNO : 0 ")) << session->screenText();

  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor(" Nome Torneo ")) << session->screenText();
  session->sendText("Open di Prova");
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor(" Database Giocatori ")) << session->screenText();
  for (const std::string& name : kPlayers) {
    session->sendText(name);
    session->sendKeys({"Enter"});
  }
  // Escape is held back until the row after the seventh name is on screen.
  ASSERT_TRUE(session->waitFor("  8: ")) << session->screenText();
  session->sendKeys({"Escape"});
  ASSERT_TRUE(waitUntil([&] {
    return session->screenText().find("Nome Torneo") == std::string::npos;
  })) << session->screenText();

  // The menu discards keys typed ahead after each key: one key, then wait for its effect.
  session->sendKeys({"Down"});
  ASSERT_TRUE(waitUntil([&] { return session->captureCells()[11][34].background == 2; }))
      << "\"Accoppiamenti\" selected\n"
      << session->screenText();
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor("1° Turno Casuale ? (S/N)")) << session->screenText();
  // The expected pairs follow the list order: 0-1, 2-3, 4-5 and 6-7, the last player meeting the
  // bye.
  session->sendText("N");
  ASSERT_TRUE(session->waitFor("Versus")) << session->screenText();
  // The cells are captured once, with no retry, so both the heading and the key line must be drawn
  // first.
  ASSERT_TRUE(session->waitFor("S - Stampa Accoppiamenti")) << session->screenText();

  // The entry list holds a player's name to its 22 characters: the seventh is typed longer.
  const std::vector<std::string> listed = {kPlayers[0],
                                           kPlayers[1],
                                           kPlayers[2],
                                           kPlayers[3],
                                           kPlayers[4],
                                           kPlayers[5],
                                           kPlayers[6].substr(0, 22),
                                           "**-B-Y-E-**"};
  const auto entrant = [&](int i) -> const std::string& {
    return listed[static_cast<std::size_t>(i)];
  };
  const CapturedScreen cells = session->captureCells();
  // Fatal on purpose: a capture of another size ends the test before its cells are looked up.
  ASSERT_EQ(cells.size(), 25u);
  for (int pair = 0; pair < 4; ++pair) {
    // Pairs stand on every other row: pair 2 is on row 9 and shows entrants 4 and 5, Gialli Rosa
    // and Blu Marco.
    const int row = 5 + 2 * pair;
    EXPECT_EQ(textAt(cells, 4, row, 29), cut(entrant(2 * pair), 29)) << "pair " << pair + 1;
    EXPECT_EQ(textAt(cells, 37, row, 6), "Versus") << "pair " << pair + 1;
    EXPECT_EQ(textAt(cells, 48, row, 29), cut(entrant(2 * pair + 1), 29)) << "pair " << pair + 1;
  }

  // Names take 23 columns on paper against 29 on screen, so the 22-character name keeps one space
  // after it.
  std::string printout = "\r\n  *********************** TURNO  1 ***********************\r\n\r\n";
  for (int pair = 0; pair < 4; ++pair)
    printout +=
        "  " + cut(entrant(2 * pair), 23) + " __ / __  " + cut(entrant(2 * pair + 1), 23) + "\r\n";
  session->sendText("S");
  // The whole file is compared on each try, so a printout still being written does not pass.
  EXPECT_TRUE(waitUntil([&] { return printerDir_.read("stampa.txt") == printout; }))
      << printerDir_.read("stampa.txt");

  session->sendKeys({"Escape"});
  // The files below are read only once, so the menu must first show the new round.
  ASSERT_TRUE(session->waitFor("TURNO : 1 ")) << session->screenText();
  EXPECT_EQ(
      dir_.read("Turno.001"),
      palvio::testing::roundBytes(
          0, 0, {{0, 1, "..", ".."}, {2, 3, "..", ".."}, {4, 5, "..", ".."}, {6, 7, "..", ".."}}));
  // Built by length, since a plain string literal would end at its first zero byte.
  std::string cycles(100, '\0');
  cycles[0] = cycles[2] = '\x01';
  EXPECT_EQ(dir_.read("Palvio3.Dat"), cycles);

  session->sendKeys({"Escape"});
  ASSERT_TRUE(session->waitFor("Uscire ? (S/N)")) << session->screenText();
  session->sendText("S");
  // The shell that startPalvio wraps around the program prints this line, so it proves both that
  // the program ended and that its status was zero.
  EXPECT_TRUE(session->waitFor("exited 0")) << session->screenText();
}

}  // namespace
}  // namespace palvio::e2e
