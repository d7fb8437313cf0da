// The draft of a round in result entry: Bozza.NNN kept as the scores are typed, taken back on
// opening when it fits the round, and gone once the round is confirmed.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "console/disk_error_prompt.h"
#include "core/round_draft.h"
#include "fixtures/file_faults.h"
#include "fixtures/tournament_value.h"
#include "session/result_entry.h"
#include "standings/results_rig.h"
#include "standings/score_field.h"

namespace palvio::session {
namespace {

using core::PairingRecord;
using palvio::testing::game;
using namespace standings::testing;

// A draft has the layout of a round file without its score block, so one helper gives the expected
// bytes both of Bozza.001 and of a Turno.001 not yet confirmed.
std::string draftOf(const std::vector<PairingRecord>& games, int teamMode = 0,
                    int roundRobinMode = 0) {
  return palvio::testing::roundFile(static_cast<std::int16_t>(teamMode),
                                    static_cast<std::int16_t>(roundRobinMode), games);
}

// Result entry on the state as loading leaves it: its rounds held.
void enter(ResultsRig& rig) {
  palvio::testing::roundsRead(*rig.state, rig.files);
  session::enterResults(rig.console, *rig.state, rig.files, *rig.printer);
}

// Four players, round 1 with games 1-2 and 3-4 and nothing typed.
struct FourPlayers {
  FourPlayers() {
    seatPlayers(*rig.state, rig.dir, 4);
    rig.state->resultsComplete = 0;
    // The draft as it stands at every wait for a key ("" while there is none).
    const auto cursors = rig.terminal.onWait;
    // The handler already installed still has to run, or the rig would lose its own work at every
    // wait. The lambda holds `this`, so a fixture must stay where it was built and not be copied.
    rig.terminal.onWait = [this, cursors] {
      cursors();
      drafts.push_back(rig.dir.exists("Bozza.001") ? rig.dir.read("Bozza.001") : "");
    };
  }
  ResultsRig rig;
  // Entry 0 is taken before the first key, entry n after the first n steps.
  std::vector<std::string> drafts;
};

TEST(ResultDraft, EveryCompletedFieldAndEveryKeyThatLeavesAFieldKeepTheDigits) {
  FourPlayers fixture;
  ResultsRig& rig = fixture.rig;
  // Each inner list is one step, consumed between two waits. Down keeps the column, here 42 on
  // white's second digit, so the three Lefts pass 41 and 38 and the "3" lands on black's tens at
  // 37.
  rig.steps({digits("40"), digits("2"), {"Down"}, {"Left", "Left", "Left", "3"}, {"Esc"}});
  enter(rig);

  const std::vector<std::string> expected = {
      "",
      draftOf({game(0, 1, "40", ".."), game(2, 3)}),  // black's field complete
      draftOf({game(0, 1, "40", ".."), game(2, 3)}),  // white's tens are still being typed
      draftOf({game(0, 1, "40", "2."), game(2, 3)}),  // the cursor left the game
      draftOf({game(0, 1, "40", "2."), game(2, 3)}),  // black's tens of game 2 being typed
  };
  EXPECT_EQ(fixture.drafts, expected);
  EXPECT_EQ(rig.dir.read("Bozza.001"), draftOf({game(0, 1, "40", "2."), game(2, 3, "3.", "..")}))
      << "ESC keeps the field being typed";
  // Typed digits go to the draft alone; the round file stays blank until a confirmation.
  EXPECT_EQ(rig.dir.read("Turno.001"), draftOf({game(0, 1), game(2, 3)}));
}

TEST(ResultDraft, NothingTypedWritesNoDraft) {
  FourPlayers fixture;
  // The first ESC closes the help opened by F1, the second leaves the screen.
  fixture.rig.steps({{"Down"}, {"Right"}, {"F1"}, {"Esc"}, {"Esc"}});
  enter(fixture.rig);
  EXPECT_FALSE(fixture.rig.dir.exists("Bozza.001"));
}

TEST(ResultDraft, AFittingDraftIsTakenOnOpeningAndDeletedByTheConfirmation) {
  FourPlayers fixture;
  ResultsRig& rig = fixture.rig;
  rig.dir.write("Bozza.001", draftOf({game(0, 1, "40", "24"), game(2, 3, "3.", "..")}));
  // Down lands on black's tens of game 2, so the four digits replace the draft's "3." and complete
  // the round. The last ESC closes the standings.
  rig.steps({{"Down"}, digits("3232"), {"Enter"}, {"Esc"}});
  enter(rig);

  // View 0 is the screen before any key, so these digits can only come from the draft.
  EXPECT_EQ(palvio::testing::textOf(rig.views()[0], 37, 6, 6), "40--24");
  EXPECT_EQ(palvio::testing::textOf(rig.views()[0], 37, 8, 6), "3.--..");
  EXPECT_EQ(rig.state->resultsComplete, 1);
  EXPECT_EQ(standings::scoreFieldText(rig.state->pairings[1]), "32--32");
  EXPECT_FALSE(rig.dir.exists("Bozza.001")) << "the round file holds the scores now";
}

TEST(ResultDraft, ADraftThatDoesNotFitTheRoundIsIgnored) {
  struct Case {
    const char* name;
    std::string draft;
  };
  const std::string fitting = draftOf({game(0, 1, "40", "24"), game(2, 3, "32", "32")});
  std::string badCharacter = fitting;
  // A game follows the 4-byte header with 4 bytes for its players, then two digits and a NUL for
  // each colour. Offset 8 is black's first digit, so the field reads "x0".
  badCharacter[4 + 4] = 'x';
  std::string noNul = fitting;
  // Offset 10 is the NUL that ends black's "40"; overwritten, the field runs on into white's.
  noNul[4 + 6] = '4';
  const std::vector<Case> cases = {
      {"other players", draftOf({game(0, 2, "40", "24"), game(1, 3, "32", "32")})},
      {"colours swapped", draftOf({game(1, 0, "40", "24"), game(2, 3, "32", "32")})},
      {"fewer games", draftOf({game(0, 1, "40", "24")})},
      {"more games", draftOf({game(0, 1, "40", "24"), game(2, 3), game(4, 5)})},
      {"trailing bytes", fitting + "x"},
      {"team header", draftOf({game(0, 1, "40", "24"), game(2, 3, "32", "32")}, 1)},
      {"round-robin header", draftOf({game(0, 1, "40", "24"), game(2, 3, "32", "32")}, 0, 1)},
      {"not a score", badCharacter},
      {"field not closed", noNul},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FourPlayers fixture;
    ResultsRig& rig = fixture.rig;
    rig.dir.write("Bozza.001", c.draft);
    rig.steps({{"Esc"}});
    enter(rig);
    EXPECT_EQ(palvio::testing::textOf(rig.views()[0], 37, 6, 6), "..--..");
    // The pairings in memory are checked as well as the screen, since a later confirmation would
    // save them.
    EXPECT_EQ(standings::scoreFieldText(rig.state->pairings[0]), "..--..");
    EXPECT_EQ(rig.dir.read("Bozza.001"), c.draft) << "left alone until the round moves on";
  }
}

// Digits typed since the round was read are newer than any draft: a draft that could not be
// rewritten never takes them back.
TEST(ResultDraft, DigitsTypedSinceTheRoundWasReadWinOverTheDraft) {
  FourPlayers fixture;
  ResultsRig& rig = fixture.rig;
  rig.dir.write("Bozza.001", draftOf({game(0, 1, "40", "24"), game(2, 3)}));
  score(*rig.state, 0, "10", "..");
  rig.steps({{"Esc"}});
  enter(rig);
  // White's field stays blank although the draft has "24" for it: the draft is dropped whole, not
  // merged field by field.
  EXPECT_EQ(palvio::testing::textOf(rig.views()[0], 37, 6, 6), "10--..");
}

TEST(ResultDraft, AConfirmationThatCannotBeSavedKeepsTheDraft) {
  FourPlayers fixture;
  ResultsRig& rig = fixture.rig;
  console::installDiskErrorPrompt(rig.console, rig.files, [] { FAIL() << "Exit chosen"; });
  // Only creating Turno.001 fails, so the draft can still be written while the digits are typed.
  palvio::testing::FailOnName fault("Turno.001", EIO, platform::FileCall::kCreate);
  rig.files.setFaultInjector(&fault);
  rig.steps({digits("40243212"), {"Enter"}, {"C"}});
  enter(rig);
  // `fault` is destroyed before the rig, so the rig must let go of it first.
  rig.files.setFaultInjector(nullptr);
  console::removeDiskErrorPrompt(rig.files);

  EXPECT_EQ(rig.state->resultsComplete, 0);
  EXPECT_EQ(rig.dir.read("Bozza.001"), draftOf({game(0, 1, "40", "24"), game(2, 3, "32", "12")}));
}

}  // namespace
}  // namespace palvio::session
