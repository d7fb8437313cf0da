/*
 * Queues scripted keys on a HeadlessTerminal and reads them back with readKey, then draws on its
 * Screen and reads the rows back as text. Keys enter the queue at once through press, type and
 * pressFirst, or later through step, whose words are held until a read finds the queue empty. A
 * read with neither keys nor steps left throws ScriptExhausted.
 */
#include "platform/headless_terminal.h"

#include <gtest/gtest.h>

#include <string>

namespace palvio::platform {
namespace {

TEST(HeadlessTerminal, ScriptWordsBecomeTheirDosKeys) {
  struct Case {
    const char* word;
    Key key;
  };
  // The flag alone tells an extended key from a character: F1 has code 59, which as a character is
  // ';'.
  const Case cases[] = {
      {"Enter", {13, false}}, {"Esc", {27, false}},   {"Backspace", {8, false}},
      {"Tab", {9, false}},    {"CtrlY", {25, false}}, {"Space", {32, false}},
      {"F1", {59, true}},     {"Home", {71, true}},   {"Up", {72, true}},
      {"PgUp", {73, true}},   {"Left", {75, true}},   {"Right", {77, true}},
      {"End", {79, true}},    {"Down", {80, true}},   {"PgDn", {81, true}},
      {"Ins", {82, true}},    {"Del", {83, true}},
  };
  Screen screen;
  HeadlessTerminal terminal(screen);
  for (const Case& c : cases) terminal.press(c.word);
  for (const Case& c : cases) {
    // All words were queued before the first read, so this loop also checks first-in, first-out
    // order.
    ASSERT_TRUE(terminal.keyWaiting());
    const Key key = terminal.readKey();
    EXPECT_EQ(key.code, c.key.code) << c.word;
    EXPECT_EQ(key.extended, c.key.extended) << c.word;
  }
  EXPECT_FALSE(terminal.keyWaiting());
}

TEST(HeadlessTerminal, UnknownWordIsRefusedAndQueuesNothing) {
  Screen screen;
  HeadlessTerminal terminal(screen);
  for (const char* word : {"enter", "F2", "", "Enter "})
    EXPECT_THROW(terminal.press(word), std::invalid_argument) << word;
  EXPECT_EQ(terminal.pending(), 0u);
}

TEST(HeadlessTerminal, TypedTextArrivesAsCp437CharactersInOrder) {
  Screen screen;
  HeadlessTerminal terminal(screen);
  terminal.type("Perè €x").press("Enter").type("°");
  // "Perè x" gives 6 keys, Enter 1 and the degree sign 1.
  EXPECT_EQ(terminal.pending(), 8u);  // the euro sign has no CP437 character
  for (std::uint8_t expected : std::initializer_list<std::uint8_t>{'P', 'e', 'r', 0x8A, ' ', 'x'})
    EXPECT_EQ(terminal.readKey(), keys::character(expected));
  EXPECT_EQ(terminal.readKey(), keys::kEnter);
  EXPECT_EQ(terminal.readKey(), keys::character(0xF8));
}

TEST(HeadlessTerminal, ReadingPastTheScriptFailsAtOnceEveryTime) {
  Screen screen;
  HeadlessTerminal terminal(screen);
  terminal.press("Esc");
  EXPECT_EQ(terminal.readKey(), keys::kEsc);
  EXPECT_THROW(terminal.readKey(), ScriptExhausted);
  EXPECT_THROW(terminal.readKey(), ScriptExhausted);
  // Running out is not final: a key queued after the exception is read normally.
  terminal.press(keys::kF1);
  EXPECT_EQ(terminal.readKey(), keys::kF1);
}

TEST(HeadlessTerminal, RowsReadBackAsTextWithGlyphsAndTrailingSpaces) {
  Screen screen;
  HeadlessTerminal terminal(screen);
  screen.setCell(1, 3, Cell{0xC9, 0x1E});
  screen.gotoXY(2, 3);
  screen.cputs("Citt\x85");
  screen.setCell(7, 3, Cell{0x0D, 7});  // a control byte from a file shows as its glyph
  screen.setCell(80, 3, Cell{0xBB, 0x1E});

  EXPECT_EQ(terminal.rowBytes(3).size(), 80u);
  // The corner, five letters and the note fill columns 1 to 7, 72 blanks reach column 79, and the
  // second corner is column 80.
  EXPECT_EQ(terminal.rowText(3), "╔Città♪" + std::string(72, ' ') + "╗");
  EXPECT_EQ(terminal.rowText(4), std::string(80, ' '));
  // Arguments are the row, then the first and last column, both included. The range is cut to
  // 1..80, so 78 to 200 gives two blanks and the corner.
  EXPECT_EQ(terminal.text(3, 2, 6), "Città");
  EXPECT_EQ(terminal.text(3, 78, 200), "  ╗");
  EXPECT_EQ(terminal.text(3, -4, 2), "╔C");
  EXPECT_EQ(terminal.text(3, 10, 9), "");
}

// A step is handed out only when the program waits, its later keys typed ahead; the hooks and
// the kept views see each wait and each refresh once, in order.
TEST(HeadlessTerminal, StepsComeAtEachWaitAndTheHooksSeeIt) {
  Screen screen;
  HeadlessTerminal terminal(screen);
  terminal.keepViews = true;
  std::string seen;
  terminal.onRead = [&] { seen += 'r'; };
  terminal.onWait = [&] { seen += 'w'; };
  terminal.onRefresh = [&] { seen += 'f'; };
  terminal.step({"a", "Enter"});
  terminal.step({"Esc"});

  screen.setCell(1, 1, Cell{'1', 7});
  // Polling does not hand out a step; a read does.
  EXPECT_FALSE(terminal.keyWaiting());
  EXPECT_EQ(terminal.readKey(), keys::character('a'));
  EXPECT_TRUE(terminal.keyWaiting());
  EXPECT_EQ(terminal.readKey(), keys::kEnter);
  screen.setCell(1, 1, Cell{'2', 7});
  terminal.refresh();
  // Esc is still in its step here, so F1 is read without a wait.
  terminal.pressFirst(keys::kF1);
  EXPECT_EQ(terminal.readKey(), keys::kF1);
  EXPECT_EQ(terminal.readKey(), keys::kEsc);
  EXPECT_THROW(terminal.readKey(), ScriptExhausted);

  // The five reads add rw, r, r, rw and rw, with the refresh's f after the second. The last one
  // waits, finds no step and throws, yet counts in reads and views.
  EXPECT_EQ(seen, "rwrfrrwrw");
  EXPECT_EQ(terminal.reads, 5);
  ASSERT_EQ(terminal.views.size(), 3u);
  EXPECT_EQ(terminal.views[0][0].ch, '1');
  EXPECT_EQ(terminal.views[1][0].ch, '2');
  ASSERT_EQ(terminal.refreshed.size(), 1u);
  EXPECT_EQ(terminal.refreshed[0][0].ch, '2');
  EXPECT_EQ(terminal.stepsLeft(), 0u);
}

}  // namespace
}  // namespace palvio::platform
