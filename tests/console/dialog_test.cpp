/*
 * Runs ask and showNotice against a simulated terminal whose keys are queued by the test. Each
 * test copies the whole screen first and compares it again after the call, so a box that is not
 * taken away shows up as a difference. The calls block until they have their key, so the look of
 * an open box is examined from the terminal's onRead hook, which runs in the middle of the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console_rig.h"
#include "console/dialog.h"

namespace palvio::console {
namespace {

using platform::Key;
using platform::makeAttr;
using testing::ConsoleRig;
using testing::wholeScreen;

// Inside columns 24-57, rows 11-13: the lines start at screen column 26, rows 12 and 13.
constexpr Dialog kImpossible{
    .frame = {23, 10, 58, 14, "ACCOPPIAMENTO IMPOSSIBILE !!", platform::kBlack}};

TEST(Ask, ShowsTheLinesWhileWaitingAndPutsTheScreenBack) {
  ConsoleRig rig;
  const auto before = wholeScreen(rig.screen);
  std::vector<std::string> seen;
  // Rows are collected here because the box is gone once ask returns. The comparison of `seen`
  // below also proves that there was a single read: a second one would append five more rows.
  rig.terminal.onRead = [&] {
    for (int row = 10; row <= 14; ++row) seen.push_back(rig.terminal.text(row, 23, 58));
    EXPECT_EQ(rig.screen.cell(26, 12).attr, makeAttr(platform::kWhite, platform::kBlack));
  };
  rig.terminal.type("s");

  EXPECT_EQ(ask(rig.console, kImpossible, {"Si vuole comunque continuare", "il torneo ? (S/N)"},
                /*escapeAccepted=*/false),
            Answer::kYes);
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "╔══ ACCOPPIAMENTO IMPOSSIBILE !! ══╗",
                      "║                                  ║",
                      "║  Si vuole comunque continuare    ║",
                      "║  il torneo ? (S/N)               ║",
                      "╚══════════════════════════════════╝",
                  }));
  EXPECT_EQ(wholeScreen(rig.screen), before);
  EXPECT_TRUE(rig.console.windows.empty());
}

TEST(Ask, AnswersOnlyToTheKeysItAccepts) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    bool escapeAccepted;
    Answer expected;
    // Keys still queued after the answer. In the first case "s" answers and "n" stays, so ask must
    // stop reading at the first key it accepts.
    std::size_t keysLeft;
  };
  const Key esc = platform::keys::kEsc;
  const Key del = platform::keys::kDel;  // scan code 83, the code of "S"
  // The kDel case needs the extended flag to be checked: going by the code alone, it would pass
  // for "S" and give kYes before the "n" is reached.
  const std::vector<Case> cases = {
      {"lower-case yes", {Key{'s', false}, Key{'n', false}}, true, Answer::kYes, 1},
      {"upper-case no", {Key{'N', false}}, true, Answer::kNo, 0},
      {"other keys ignored",
       {Key{'x', false}, Key{'1', false}, Key{'S', false}},
       true,
       Answer::kYes,
       0},
      {"escape accepted", {esc}, true, Answer::kEscape, 0},
      {"escape ignored", {esc, Key{'n', false}}, false, Answer::kNo, 0},
      {"extended key is no letter", {del, Key{'n', false}}, true, Answer::kNo, 0},
  };
  for (const Case& c : cases) {
    ConsoleRig rig;
    const auto before = wholeScreen(rig.screen);
    for (const Key& key : c.keys) rig.terminal.press(key);
    EXPECT_EQ(ask(rig.console, kImpossible, {"?"}, c.escapeAccepted), c.expected) << c.name;
    EXPECT_EQ(rig.terminal.pending(), c.keysLeft) << c.name;
    EXPECT_EQ(wholeScreen(rig.screen), before) << c.name;
  }
}

// However the wait ends, the window goes: here the key source gives out in the middle.
TEST(Ask, WindowIsClosedWhenTheWaitIsLeftByAnException) {
  ConsoleRig rig;
  const auto before = wholeScreen(rig.screen);
  // Nothing is queued and no hook adds a key, so the wait throws, and the window has to be removed
  // while the exception unwinds.
  EXPECT_THROW(ask(rig.console, kImpossible, {"?"}, true), platform::ScriptExhausted);
  EXPECT_TRUE(rig.console.windows.empty());
  EXPECT_EQ(wholeScreen(rig.screen), before);
}

TEST(ShowNotice, WaitsForOneKeyTypedAfterItUnlessTypedKeysAreKept) {
  struct Case {
    bool discardTypedKeys;
    // With discarding, "a" and "b" are read and dropped and the third read gets "c": 3 reads, 0
    // left. Without it, "a" ends the wait at once: 1 read, "b" left.
    int reads;
    std::size_t keysLeft;
  };
  // "ab" typed ahead; "c" arrives only when the notice waits with nothing typed.
  for (const Case& c : {Case{true, 3, 0}, Case{false, 1, 1}}) {
    ConsoleRig rig;
    const auto before = wholeScreen(rig.screen);
    rig.terminal.type("ab");
    bool noticeShown = true;
    // The hook runs before the key is taken, so at the third read pending() is 0 and "c" arrives
    // just in time. The text is tested at each read, which requires the notice to be drawn before
    // the typed keys are thrown away.
    rig.terminal.onRead = [&] {
      noticeShown = noticeShown && rig.terminal.text(12, 26, 41) == "Risultato Errato";
      if (rig.terminal.pending() == 0) rig.terminal.type("c");
    };
    showNotice(rig.console, {.frame = {23, 10, 58, 14, "ERRORE", platform::kBlack}},
               {"Risultato Errato"}, c.discardTypedKeys);
    EXPECT_TRUE(noticeShown) << c.discardTypedKeys;
    EXPECT_EQ(rig.terminal.reads, c.reads) << c.discardTypedKeys;
    EXPECT_EQ(rig.terminal.pending(), c.keysLeft) << c.discardTypedKeys;
    EXPECT_EQ(wholeScreen(rig.screen), before) << c.discardTypedKeys;
  }
}

}  // namespace
}  // namespace palvio::console
