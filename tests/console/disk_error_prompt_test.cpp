/*
 * Checks diskErrorPrompt by itself: the box it draws for each error kind, the answer each letter
 * gives, and the state it leaves behind. The tests go through answerPrompt, which hooks the first
 * key request, lets the test look at the open box and then queues the keys. Keys are therefore
 * queued after the box is up, and any that the prompt does not need can be counted as pending
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console_rig.h"
#include "console/disk_error_prompt.h"

namespace palvio::console {
namespace {

using platform::DiskAnswer;
using platform::DiskErrorKind;
using platform::Key;
using testing::ConsoleRig;
using testing::TextWindow;
using testing::textWindow;
using testing::wholeScreen;

// Reads the rectangle the box covers, columns 28-53 and rows 9-17, as nine strings of 26 cells
// with the border included.
std::vector<std::string> boxRows(ConsoleRig& rig) {
  std::vector<std::string> rows;
  for (int row = 9; row <= 17; ++row) rows.push_back(rig.terminal.text(row, 28, 53));
  return rows;
}

// Shows the prompt; at its first key request `check` looks at the box, then `keys` are typed.
DiskAnswer answerPrompt(ConsoleRig& rig, DiskErrorKind kind, bool offerCancel,
                        const std::vector<Key>& keys, const std::function<void()>& check = {}) {
  // The hook fires at each read, and the read counter already includes the current one. Without
  // the test for 1, the keys would be queued again at each read and the pending count would mean
  // nothing.
  rig.terminal.onRead = [&] {
    if (rig.terminal.reads != 1) return;
    if (check) check();
    for (Key key : keys) rig.terminal.press(key);
  };
  const DiskAnswer answer = diskErrorPrompt(rig.console, kind, offerCancel);
  // The checks inside the hook run only if a key is requested. A prompt that returned without
  // asking would otherwise pass with its box never looked at.
  EXPECT_GE(rig.terminal.reads, 1) << "the prompt never asked for a key: its box went unchecked";
  return answer;
}

// Going through uint8_t keeps a char with its high bit set from turning into a negative code where
// char is signed.
Key letter(char c) {
  return platform::keys::character(static_cast<std::uint8_t>(c));
}

// The values 1 and 255, cast to the enum, must fall back to the general "Disk error." line, so the
// prompt may not rely on getting one of the named kinds.
TEST(DiskErrorPrompt, DrawsTheBoxForEachKind) {
  const struct {
    DiskErrorKind kind;
    const char* line;
  } cases[] = {
      {DiskErrorKind::kWriteProtected, "║Disk is write protected.║"},
      {DiskErrorKind::kDriveNotReady, "║Disk drive is not ready.║"},
      {DiskErrorKind::kGeneralFailure, "║Disk error.             ║"},
      {static_cast<DiskErrorKind>(1), "║Disk error.             ║"},
      {static_cast<DiskErrorKind>(255), "║Disk error.             ║"},
  };
  for (const auto& c : cases) {
    ConsoleRig rig;
    answerPrompt(rig, c.kind, true, {letter('T')}, [&] {
      const std::vector<std::string> expected = {
          "╓────────────────────────╖", "║Error!                  ║",
          "║                        ║", c.line,
          "║                        ║", "║ Try again              ║",
          "║ Exit this program      ║", "║ Cancel this operation  ║",
          "╙────────────────────────╜"};
      EXPECT_EQ(boxRows(rig), expected) << c.line;
      for (int row = 9; row <= 17; ++row)
        for (int column = 28; column <= 53; ++column) {
          // The first letters of the three choices stand in column 30 on rows 14-16 and are bright
          // (15). The other cells of the box, border included, have attribute 7.
          const bool letterCell = column == 30 && row >= 14 && row <= 16;
          EXPECT_EQ(rig.screen.cell(column, row).attr, letterCell ? 15 : 7) << column << "," << row;
        }
      // Only the box is drawn.
      EXPECT_EQ(rig.screen.cell(27, 12), ConsoleRig().screen.cell(27, 12));
      // Column 54 is one past the right border, as 27 is one before the left. A fresh rig supplies
      // the expected cell, since each rig starts with the same screen.
      EXPECT_EQ(rig.screen.cell(54, 12), ConsoleRig().screen.cell(54, 12));
      EXPECT_EQ(rig.screen.cell(40, 8), ConsoleRig().screen.cell(40, 8));
      EXPECT_EQ(rig.screen.cell(40, 18), ConsoleRig().screen.cell(40, 18));
    });
  }
}

TEST(DiskErrorPrompt, AnswersTheLettersInEitherCaseAndIgnoresOtherKeys) {
  // An extended key with the code of "T", "e" or "C" is no letter, so the flag has to be compared
  // as well as the code. None of these keys may answer or end the prompt.
  const std::vector<Key> ignored = {
      platform::keys::kEsc, platform::keys::kEnter, platform::keys::kF1, letter('x'),  letter('S'),
      Key{'T', true},       Key{'e', true},         Key{'C', true},      letter('\0'), letter(' ')};
  const struct {
    char key;
    DiskAnswer answer;
  } cases[] = {{'T', DiskAnswer::kRetry}, {'t', DiskAnswer::kRetry}, {'E', DiskAnswer::kAbort},
               {'e', DiskAnswer::kAbort}, {'C', DiskAnswer::kFail},  {'c', DiskAnswer::kFail}};
  for (const auto& c : cases) {
    ConsoleRig rig;
    // A text window, colour and cursor position other than the defaults are set, so that a prompt
    // which merely reset them would be caught. The cursor position is relative to this text
    // window.
    rig.screen.setWindow(13, 6, 67, 23);
    rig.screen.setAttribute(0x1E);
    rig.screen.gotoXY(4, 5);
    const auto before = wholeScreen(rig.screen);

    std::vector<Key> keys = ignored;
    keys.push_back(letter(c.key));
    keys.push_back(letter('T'));  // must stay unread
    EXPECT_EQ(answerPrompt(rig, DiskErrorKind::kDriveNotReady, true, keys), c.answer) << c.key;

    // The one key left is the trailing "T": reading ends with the key that answers.
    EXPECT_EQ(rig.terminal.pending(), 1u) << c.key;
    EXPECT_EQ(wholeScreen(rig.screen), before) << c.key;
    EXPECT_EQ(textWindow(rig.screen), (TextWindow{13, 6, 67, 23}));
    EXPECT_EQ(rig.screen.attribute(), 0x1E);
    EXPECT_EQ(rig.screen.cursorX(), 4);
    EXPECT_EQ(rig.screen.cursorY(), 5);
  }
}

// When cancelling is not offered, the choice on row 16 is blank and its letter cell loses the
// bright attribute, while the row above keeps its place. "C" and "c" are read and ignored, and "e"
// answers, which makes 3 reads.
TEST(DiskErrorPrompt, WithoutCancelTheLineIsBlankAndCIsIgnored) {
  ConsoleRig rig;
  const auto before = wholeScreen(rig.screen);
  const DiskAnswer answer = answerPrompt(
      rig, DiskErrorKind::kWriteProtected, false, {letter('C'), letter('c'), letter('e')}, [&] {
        EXPECT_EQ(rig.terminal.text(16, 28, 53), "║                        ║");
        EXPECT_EQ(rig.screen.cell(30, 16).attr, 7);
        EXPECT_EQ(rig.terminal.text(15, 28, 53), "║ Exit this program      ║");
      });
  EXPECT_EQ(answer, DiskAnswer::kAbort);
  EXPECT_EQ(rig.terminal.reads, 3);
  EXPECT_EQ(wholeScreen(rig.screen), before);
}

}  // namespace
}  // namespace palvio::console
