/*
 * Checks openWindow, closeWindow and drawFrame cell by cell. Opening saves what lies beneath,
 * draws a titled double frame, clears the inside and makes it the text window; the frame of the
 * window below turns grey. Closing puts the saved cells back and makes the window below active
 * again. Refused openings are counted, so that each close is matched with its own open and the
 * windows that did open keep their place. Expected values come from small helpers here or from a
 * fresh rig, whose screen has the same starting contents.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/console_rig.h"

namespace palvio::console {
namespace {

using platform::Cell;
using platform::makeAttr;
using testing::ConsoleRig;
using testing::TextWindow;
using testing::textWindow;
using testing::wholeScreen;

constexpr std::uint8_t kYellowOnBlue = makeAttr(platform::kYellow, platform::kBlue);
constexpr std::uint8_t kGreyOnBlue = makeAttr(platform::kLightGray, platform::kBlue);

// The frame characters take several bytes in UTF-8, so the std::string constructor that repeats a
// single char cannot be used.
std::string repeat(const char* glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

// The top frame line from `left` to `right` with `shown` printed from `column` (0: no title).
std::string topLine(int left, int right, int column, const std::string& shown) {
  // For the menu, topLine(12, 68, 32, ...) puts 32 - 12 - 1 = 19 line characters before the 17 of
  // " Menu Principale " and 68 - 32 - 17 = 19 after them, which fills the 55 cells between the
  // corners.
  if (column == 0) return "╔" + repeat("═", right - left - 1) + "╗";
  // size() counts bytes, which equals the number of cells as long as `shown` is plain ASCII.
  const int after = right - column - static_cast<int>(shown.size());
  return "╔" + repeat("═", column - left - 1) + shown + repeat("═", after) + "╗";
}

void openMenuWindow(Console& console) {
  openWindow(console, 12, 5, 68, 24, "Menu Principale", platform::kBlue);
}

// Every cell of the frame of (left, top, right, bottom) carries `attr`.
void expectFrameAttr(const platform::Screen& screen, int left, int top, int right, int bottom,
                     std::uint8_t attr) {
  // The corners are visited by both loops, and the title cells belong to the top row, so they must
  // have the frame's attribute as well.
  for (int column = left; column <= right; ++column) {
    EXPECT_EQ(screen.cell(column, top).attr, attr) << "top, column " << column;
    EXPECT_EQ(screen.cell(column, bottom).attr, attr) << "bottom, column " << column;
  }
  for (int row = top; row <= bottom; ++row) {
    EXPECT_EQ(screen.cell(left, row).attr, attr) << "left, row " << row;
    EXPECT_EQ(screen.cell(right, row).attr, attr) << "right, row " << row;
  }
}

TEST(OpenWindow, MenuWindowFrameTitleInsideAndTextWindow) {
  ConsoleRig rig;
  openMenuWindow(rig.console);
  const platform::Screen& screen = rig.screen;

  EXPECT_EQ(rig.terminal.text(5, 12, 68), topLine(12, 68, 32, " Menu Principale "));
  EXPECT_EQ(rig.terminal.text(24, 12, 68), "╚" + repeat("═", 55) + "╝");
  for (int row = 6; row <= 23; ++row) {
    EXPECT_EQ(screen.cell(12, row).ch, 186) << row;
    EXPECT_EQ(screen.cell(68, row).ch, 186) << row;
  }
  expectFrameAttr(screen, 12, 5, 68, 24, kYellowOnBlue);

  // The inside is filled with character 0 in black on blue, while the attribute for text printed
  // next is yellow on blue. The two are checked separately.
  for (int row = 6; row <= 23; ++row)
    for (int column = 13; column <= 67; ++column)
      ASSERT_EQ(screen.cell(column, row), (Cell{0, makeAttr(platform::kBlack, platform::kBlue)}))
          << column << "," << row;

  EXPECT_EQ(textWindow(screen), (TextWindow{13, 6, 67, 23}));
  EXPECT_EQ(screen.cursorX(), 1);
  EXPECT_EQ(screen.cursorY(), 1);
  EXPECT_EQ(screen.attribute(), kYellowOnBlue);
  // The cells just outside the window are untouched.
  EXPECT_EQ(screen.cell(11, 5), ConsoleRig().screen.cell(11, 5));
  EXPECT_EQ(screen.cell(69, 24), ConsoleRig().screen.cell(69, 24));
}

TEST(OpenWindow, TitleIsCentredAndCutToTheTopLine) {
  struct Case {
    int left, right;
    const char* title;
    int column;         // where " title " starts; 0 when there is no room for it
    const char* shown;  // what is printed there
  };
  // The title with a blank on either side starts at left + (width - length) / 2, rounded down: for
  // 20-31 that is 20 + (12 - 8) / 2 = 22. It is cut to the space between the corners, so 20-30
  // with its 9 cells leaves 7 letters, and to 29 characters at most. Between 20 and 22 there is
  // one cell, too few for the two blanks, so no title is drawn.
  const Case cases[] = {
      {10, 70, "Help", 37, " Help "},
      {20, 30, "Abcdef", 21, " Abcdef "},
      {20, 31, "Abcdef", 22, " Abcdef "},
      {20, 30, "Abcdefghij", 21, " Abcdefg "},
      {20, 30, "", 24, "  "},
      {20, 22, "Abc", 0, ""},
      {1, 80, "123456789012345678901234567890123", 25, " 12345678901234567890123456789 "},
  };
  for (const Case& c : cases) {
    ConsoleRig rig;
    openWindow(rig.console, c.left, 3, c.right, 8, c.title, platform::kBlue);
    EXPECT_EQ(rig.terminal.text(3, c.left, c.right), topLine(c.left, c.right, c.column, c.shown))
        << c.title;
    // Nothing spills onto other rows or beyond the corners.
    EXPECT_EQ(rig.screen.saveRect(1, 1, 80, 2), ConsoleRig().screen.saveRect(1, 1, 80, 2));
    EXPECT_EQ(rig.screen.cell(c.left - 1, 3), ConsoleRig().screen.cell(c.left - 1, 3));
    EXPECT_EQ(rig.screen.cell(c.right + 1, 3), ConsoleRig().screen.cell(c.right + 1, 3));
  }
}

TEST(CloseWindow, RestoresEveryCellOfTheScreen) {
  struct Case {
    int left, top, right, bottom;
  };
  // The cases include the full screen, where nothing lies outside the frame, and two windows of 3
  // by 3 cells, the smallest with an inside. One of them touches the bottom right corner.
  const Case cases[] = {{12, 5, 68, 24}, {1, 1, 80, 25}, {78, 23, 80, 25}, {5, 5, 7, 7}};
  for (const Case& c : cases) {
    ConsoleRig rig;
    const auto before = wholeScreen(rig.screen);
    openWindow(rig.console, c.left, c.top, c.right, c.bottom, "Titolo", platform::kBlue);
    // Without this check the test would also pass if openWindow drew nothing at all.
    ASSERT_NE(wholeScreen(rig.screen), before);
    closeWindow(rig.console);
    EXPECT_EQ(wholeScreen(rig.screen), before) << c.left << "," << c.top;
    EXPECT_TRUE(rig.console.windows.empty());
  }
}

TEST(CloseWindow, SecondWindowGreysTheFirstAndClosingItMakesTheFirstActiveAgain) {
  ConsoleRig rig;
  openMenuWindow(rig.console);
  // Text written after opening must survive too: closing the second window restores the first as
  // it was at that moment, not as it was when it was opened.
  rig.screen.gotoXY(3, 4);
  rig.screen.cputs("testo del menu");
  const auto withMenu = wholeScreen(rig.screen);

  openWindow(rig.console, 20, 8, 60, 15, "Conferma", platform::kBlack);
  // Greying changes the attributes alone; the title of the first window stays readable, as the
  // next check shows.
  expectFrameAttr(rig.screen, 12, 5, 68, 24, kGreyOnBlue);
  EXPECT_EQ(rig.terminal.text(5, 32, 48), " Menu Principale ");
  expectFrameAttr(rig.screen, 20, 8, 60, 15, makeAttr(platform::kYellow, platform::kBlack));
  EXPECT_EQ(textWindow(rig.screen), (TextWindow{21, 9, 59, 14}));

  // The grey frame is what the second window saved; closing must not bring it back.
  closeWindow(rig.console);
  EXPECT_EQ(wholeScreen(rig.screen), withMenu);
  expectFrameAttr(rig.screen, 12, 5, 68, 24, kYellowOnBlue);
  EXPECT_EQ(textWindow(rig.screen), (TextWindow{13, 6, 67, 23}));
  // The active colour has to return with the frame, or the menu would go on printing in the
  // colours of the closed window.
  EXPECT_EQ(rig.screen.attribute(), kYellowOnBlue);

  closeWindow(rig.console);
  EXPECT_EQ(wholeScreen(rig.screen), wholeScreen(ConsoleRig().screen));
}

// A close too many must not touch the text window, which was set here without any window being
// open.
TEST(CloseWindow, WithNothingOpenChangesNothing) {
  ConsoleRig rig;
  rig.screen.setWindow(3, 3, 40, 10);
  const auto before = wholeScreen(rig.screen);
  closeWindow(rig.console);
  EXPECT_EQ(wholeScreen(rig.screen), before);
  EXPECT_EQ(textWindow(rig.screen), (TextWindow{3, 3, 40, 10}));
}

// Refused windows: the screen stays as it was, and the closes that match them leave the
// windows that were really opened alone.
TEST(OpenWindow, TwentiethWindowIsRefusedAndItsCloseIsHarmless) {
  ConsoleRig rig;
  const auto original = wholeScreen(rig.screen);
  // Each window moves one column to the right, and one row down every second time, so the windows
  // overlap and the closes have to run in reverse order to rebuild the screen.
  for (int i = 0; i < kMaxWindows; ++i)
    ASSERT_TRUE(openWindow(rig.console, 1 + i, 1 + i / 2, 60 + i, 12 + i / 2, "W", 1)) << i;
  const auto full = wholeScreen(rig.screen);
  const TextWindow inside = textWindow(rig.screen);

  EXPECT_FALSE(openWindow(rig.console, 30, 10, 50, 20, "Ventesima", platform::kBlue));
  EXPECT_FALSE(openWindow(rig.console, 2, 2, 10, 10, "Dentro", platform::kBlue));
  EXPECT_EQ(wholeScreen(rig.screen), full);
  EXPECT_EQ(textWindow(rig.screen), inside);
  // The two closes belong to the two refused openings and use up those refusals. The stack stays
  // full until the loop below closes the real windows.
  closeWindow(rig.console);
  closeWindow(rig.console);
  EXPECT_EQ(wholeScreen(rig.screen), full);
  EXPECT_EQ(rig.console.windows.size(), static_cast<std::size_t>(kMaxWindows));

  for (int i = 0; i < kMaxWindows; ++i) closeWindow(rig.console);
  EXPECT_EQ(wholeScreen(rig.screen), original);
}

TEST(OpenWindow, RectangleOffTheScreenOrWithoutInsideIsRefused) {
  struct Case {
    int left, top, right, bottom;
  };
  // In order: left and top edge at 0, right edge past 80, bottom past 25, two columns wide, two
  // rows high, and left beyond right. A frame 5-6 has both borders but no cell between them.
  const Case cases[] = {{0, 5, 20, 10}, {5, 0, 20, 10}, {5, 5, 81, 10}, {5, 5, 20, 26},
                        {5, 5, 6, 10},  {5, 5, 20, 6},  {20, 5, 5, 10}};
  for (const Case& c : cases) {
    ConsoleRig rig;
    openMenuWindow(rig.console);
    const auto before = wholeScreen(rig.screen);
    EXPECT_FALSE(openWindow(rig.console, c.left, c.top, c.right, c.bottom, "X", 1)) << c.left;
    EXPECT_EQ(wholeScreen(rig.screen), before) << c.left << "," << c.top;
    // "Y" would fit on the screen and on the stack, yet it is refused because "X" beneath it was.
    // If it opened, the caller's pair of closes would no longer line up with its pair of opens.
    EXPECT_FALSE(openWindow(rig.console, 20, 10, 40, 15, "Y", 1));  // nested in the refused one
    closeWindow(rig.console);
    closeWindow(rig.console);
    EXPECT_EQ(wholeScreen(rig.screen), before);
    EXPECT_EQ(textWindow(rig.screen), (TextWindow{13, 6, 67, 23}));
    ASSERT_EQ(rig.console.windows.size(), 1u);
  }
}

TEST(OpenWindow, LongTitleIsKeptCutAndRedrawnCutWhenActiveAgain) {
  ConsoleRig rig;
  openWindow(rig.console, 1, 1, 80, 20, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1);
  // The stored title holds 29 characters, A-Z and 012, and ends with a null, since it is read here
  // as a C string.
  EXPECT_EQ(std::string(rig.console.windows.back().title.data()), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
  const auto withFirst = wholeScreen(rig.screen);
  // Opening and closing a second window makes the first frame be drawn again from the stored
  // title, so a cut that differed from the first drawing would show up in the comparison.
  openWindow(rig.console, 10, 5, 30, 10, "Due", 1);
  closeWindow(rig.console);
  EXPECT_EQ(wholeScreen(rig.screen), withFirst);
}

TEST(DrawFrame, FrameReachingOffTheScreenDrawsOnlyItsVisibleCellsAndNoStrayTitle) {
  ConsoleRig rig;
  const auto before = rig.screen.saveRect(1, 1, 80, 1);
  // drawFrame is called directly, because openWindow would refuse a frame whose top is row 0. The
  // frame is then not on the window stack.
  drawFrame(rig.console, 10, 0, 30, 6, "Titolo", platform::kYellow, platform::kBlue);
  auto expected = before;
  // saveRect returns the cells of the row counted from 0, so columns 10 and 30 are at 9 and 29.
  // They hold the side lines (186). The top line and title belong to row 0 and must not slip down
  // into row 1.
  expected[9] = Cell{186, kYellowOnBlue};
  expected[29] = Cell{186, kYellowOnBlue};
  EXPECT_EQ(rig.screen.saveRect(1, 1, 80, 1), expected);
  EXPECT_EQ(rig.terminal.text(6, 10, 30), "╚" + repeat("═", 19) + "╝");
}

}  // namespace
}  // namespace palvio::console
