// Registering a small tournament through the real binary: the name and three players typed at
// the keyboard (one with an accented letter, sent as UTF-8), ESC back to the menu, and the
// roster and withdrawal files as the loader will read them, byte for byte.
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

class RegistrationEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  std::unique_ptr<TmuxSession> start() { return startPalvio(dir_.path()); }

  palvio::testing::TempDir dir_;
};

TEST_F(RegistrationEndToEnd, ThreePlayersAndAByeReachTheFiles) {
  auto session = start();
  ASSERT_TRUE(session->waitFor("Batti un tasto")) << session->screenText();
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor("TURNO : 0 ")) << session->screenText();

  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor(" Nome Torneo ")) << session->screenText();
  session->sendText("Open di Prova");
  session->sendKeys({"Enter"});
  ASSERT_TRUE(session->waitFor(" Database Giocatori ")) << session->screenText();
  for (const char* name : {"Rossi Mario", "Nicolò Bianchi", "Verdi Anna"}) {
    session->sendText(name);
    session->sendKeys({"Enter"});
  }
  ASSERT_TRUE(session->waitFor("  4: ")) << session->screenText();
  EXPECT_TRUE(session->waitFor("  2: Nicolò Bianchi ")) << session->screenText();

  session->sendKeys({"Escape"});
  const std::string withdrawals = std::string("\x01\x00\x00\x00\x03\x00\x00\x00", 8);
  ASSERT_TRUE(waitUntil([&] { return dir_.read("Palvio2.Dat") == withdrawals; }))
      << session->screenText();
  ASSERT_TRUE(waitUntil([&] {
    return session->screenText().find("Nome Torneo") == std::string::npos;
  })) << session->screenText();

  std::string roster = palvio::testing::rosterBytes(
      "Open di Prova", {"Rossi Mario", "Nicol\x95 Bianchi", "Verdi Anna"});
  roster += "**-B-Y-E-**" + std::string(18, ' ') + std::string(2, '\0');
  EXPECT_EQ(dir_.read("Palvio1.Dat"), roster);

  session->sendKeys({"Escape"});
  ASSERT_TRUE(session->waitFor("Uscire ? (S/N)")) << session->screenText();
  session->sendText("S");
  EXPECT_TRUE(session->waitFor("exited 0")) << session->screenText();
}

}  // namespace
}  // namespace palvio::e2e
