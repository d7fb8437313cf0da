/*
 * Drives a screen of character cells through its public calls and checks the cells, cursor,
 * window, attribute and version counter that result. Coordinates start at 1. Text output and the
 * cursor are relative to the current window, while cell() and restoreRect() take absolute screen
 * positions, so a test can write through a window and then look around it for stray changes.
 * Setting a window homes the cursor, so a test that needs another position calls gotoXY()
 * afterwards.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <string>

namespace palvio::platform {
namespace {

// Characters of columns first..last of a row.
std::string rowChars(const Screen& screen, int row, int first = 1, int last = Screen::kWidth) {
  // Both bounds are inclusive, so 9 to 15 gives seven characters, and a first greater than last
  // gives an empty string.
  std::string out;
  for (int column = first; column <= last; ++column)
    out.push_back(static_cast<char>(screen.cell(column, row).ch));
  return out;
}

// A screen whose every cell is its own marker, so that a stray write shows.
Screen markedScreen() {
  // A fresh screen holds spaces. Dots make a blanked cell distinguishable from an untouched one.
  Screen screen;
  for (int row = 1; row <= Screen::kHeight; ++row)
    for (int column = 1; column <= Screen::kWidth; ++column)
      screen.setCell(column, row, Cell{'.', makeAttr(kLightGray, kBlack)});
  return screen;
}

TEST(ScreenWindow, ValidWindowClipsOutputAndHomesTheCursor) {
  Screen screen = markedScreen();
  // Moves the cursor away from the corner first, so that finding it at (1, 1) below proves that
  // setWindow() put it there.
  screen.gotoXY(30, 10);
  screen.setWindow(10, 3, 14, 4);
  EXPECT_EQ(screen.cursorX(), 1);
  EXPECT_EQ(screen.cursorY(), 1);
  EXPECT_EQ(screen.absoluteCursorColumn(), 10);
  EXPECT_EQ(screen.absoluteCursorRow(), 3);
  // The window is five columns wide: "abcde" fills row 3, the text wraps to row 4, and "fg" leaves
  // the cursor on column 3 of window row 2. The columns and rows bordering the window must keep
  // their dots.
  screen.cputs("abcdefg");
  EXPECT_EQ(rowChars(screen, 3, 9, 15), ".abcde.");
  EXPECT_EQ(rowChars(screen, 4, 9, 15), ".fg....");
  EXPECT_EQ(screen.cursorX(), 3);
  EXPECT_EQ(screen.cursorY(), 2);
  EXPECT_EQ(rowChars(screen, 2), std::string(80, '.'));
  EXPECT_EQ(rowChars(screen, 5), std::string(80, '.'));
}

TEST(ScreenWindow, InvalidRectangleLeavesWindowAndCursorAlone) {
  struct Case {
    int left, top, right, bottom;
  };
  // The rectangles fail for different reasons: left or top below 1, right beyond 80, bottom beyond
  // 25, right less than left, bottom above top, and a negative corner.
  const Case cases[] = {
      {0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26},
      {10, 5, 9, 6},  {10, 5, 12, 4}, {-3, -3, 5, 5},
  };
  for (const Case& c : cases) {
    Screen screen;
    // Starts from a window and cursor that both differ from the defaults, so that falling back to
    // the full screen or homing the cursor would fail just as accepting the bad rectangle would.
    screen.setWindow(5, 6, 20, 12);
    screen.gotoXY(3, 4);
    screen.setWindow(c.left, c.top, c.right, c.bottom);
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top) + "," +
                 std::to_string(c.right) + "," + std::to_string(c.bottom));
    EXPECT_EQ(screen.windowLeft(), 5);
    EXPECT_EQ(screen.windowTop(), 6);
    EXPECT_EQ(screen.windowRight(), 20);
    EXPECT_EQ(screen.windowBottom(), 12);
    EXPECT_EQ(screen.cursorX(), 3);
    EXPECT_EQ(screen.cursorY(), 4);
  }
}

TEST(ScreenWindow, SingleCellWindowIsValid) {
  Screen screen = markedScreen();
  // The bounds are inclusive, so left equal to right and top equal to bottom still leaves one
  // cell.
  screen.setWindow(7, 7, 7, 7);
  EXPECT_EQ(screen.windowLeft(), 7);
  screen.cputs("x");
  // Its one cell is also its last: the character is written and scrolled away at once,
  // and nothing around it moves.
  EXPECT_EQ(rowChars(screen, 7, 6, 8), ". .");
  EXPECT_EQ(screen.cursorX(), 1);
  EXPECT_EQ(screen.cursorY(), 1);
  EXPECT_EQ(rowChars(screen, 6, 6, 8), "...");
  EXPECT_EQ(rowChars(screen, 8, 6, 8), "...");
}

TEST(ScreenCursor, GotoIsRelativeToTheWindowAndIgnoresPositionsOutsideIt) {
  Screen screen;
  screen.setWindow(11, 6, 20, 9);
  // The far corner of a window ten columns by four rows: 11 + 10 - 1 = 20 and 6 + 4 - 1 = 9.
  screen.gotoXY(10, 4);
  EXPECT_EQ(screen.absoluteCursorColumn(), 20);
  EXPECT_EQ(screen.absoluteCursorRow(), 9);
  // (11, 1) and (1, 5) are one step past the window. A bad position is dropped whole, not clamped:
  // clamping (11, 1) would move the cursor up to row 1.
  for (auto [column, row] : {std::pair{0, 1}, {1, 0}, {11, 1}, {1, 5}, {-1, -1}}) {
    screen.gotoXY(column, row);
    EXPECT_EQ(screen.cursorX(), 10) << column << "," << row;
    EXPECT_EQ(screen.cursorY(), 4) << column << "," << row;
  }
}

TEST(ScreenOutput, ScrollsOnlyTheWindowInTheCurrentColours) {
  Screen screen = markedScreen();
  screen.setWindow(3, 2, 7, 3);
  screen.setAttribute(makeAttr(kWhite, kBlue));
  // The second line feed comes on the window's bottom row, so "1111" is lost, "2222" moves up to
  // screen row 2 and "33" goes on a new blank row. The dot in column 7 of row 2 has moved up with
  // "2222", which is four characters in a window of five.
  screen.cputs("1111\r\n2222\r\n33");
  EXPECT_EQ(rowChars(screen, 2, 2, 8), ".2222..");
  EXPECT_EQ(rowChars(screen, 3, 2, 8), ".33   .");
  EXPECT_EQ(screen.cell(7, 3).attr, makeAttr(kWhite, kBlue));  // the new row's blank
  EXPECT_EQ(rowChars(screen, 1), std::string(80, '.'));
  EXPECT_EQ(rowChars(screen, 4), std::string(80, '.'));
}

TEST(ScreenOutput, WritingTheLastCellOfTheWindowScrollsIt) {
  Screen screen = markedScreen();
  screen.gotoXY(80, 25);
  screen.cputs("X");
  // The scroll happens as soon as the last cell is filled, without waiting for another character,
  // so X is already one row up and the cursor stands at the start of the blank bottom row.
  EXPECT_EQ(screen.cell(80, 24).ch, 'X');
  EXPECT_EQ(rowChars(screen, 25), std::string(80, ' '));
  EXPECT_EQ(screen.cursorX(), 1);
  EXPECT_EQ(screen.cursorY(), 25);

  Screen windowed = markedScreen();
  windowed.setWindow(10, 10, 12, 11);
  // Six characters exactly fill three columns by two rows, so the "f" triggers the scroll: "abc"
  // is gone and "def" is on the top row.
  windowed.cputs("abcdef");
  EXPECT_EQ(rowChars(windowed, 10, 10, 12), "def");
  EXPECT_EQ(rowChars(windowed, 11, 10, 12), "   ");
  EXPECT_EQ(windowed.cursorX(), 1);
  EXPECT_EQ(windowed.cursorY(), 2);
}

TEST(ScreenOutput, ControlCharactersMoveTheCursorAsConioDoes) {
  struct Case {
    const char* text;
    const char* row1;
    const char* row2;
    int cursorX, cursorY;
  };
  // A carriage return goes back to column 1 without erasing, so "c" replaces "a". A backspace also
  // only moves: after "abc" two of them go from column 4 to column 2, X replaces "b" and "c"
  // survives.
  const Case cases[] = {
      {"ab\rc", "cb   ", "     ", 2, 1},
      {"ab\ncd", "ab   ", "  cd ", 5, 2},  // line feed without carriage return
      {"abc\b\bX", "aXc  ", "     ", 3, 1},
      {"\b\bab", "ab   ", "     ", 3, 1},  // backspace stops at the left edge
      {"a\a\ab", "ab   ", "     ", 3, 1},  // the bell writes nothing
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.setWindow(1, 1, 5, 3);
    screen.cputs(c.text);
    // PrintToString shows control characters as escapes, so a failing case can be recognised in
    // the output.
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(rowChars(screen, 1, 1, 5), c.row1);
    EXPECT_EQ(rowChars(screen, 2, 1, 5), c.row2);
    EXPECT_EQ(screen.cursorX(), c.cursorX);
    EXPECT_EQ(screen.cursorY(), c.cursorY);
  }
}

TEST(ScreenOutput, LineFeedOnTheBottomRowScrolls) {
  Screen screen;
  screen.setWindow(1, 1, 5, 2);
  // The last line feed scrolls "low" up to the first row but keeps the column, hence cursor column
  // 4 on the blank row.
  screen.cputs("top\r\nlow\n");
  EXPECT_EQ(rowChars(screen, 1, 1, 5), "low  ");
  EXPECT_EQ(rowChars(screen, 2, 1, 5), "     ");
  EXPECT_EQ(screen.cursorX(), 4);
  EXPECT_EQ(screen.cursorY(), 2);
}

TEST(ScreenOutput, FormattedTextIsAnArgumentNeverAFormat) {
  Screen screen;
  const std::string name = "100% %s %d";
  // The percent signs inside the name must come out unchanged. Ten characters of name, the bar and
  // "  7" make 14, and the fifteenth cell is still blank.
  screen.cprintf("%s|%3d", name.c_str(), 7);
  EXPECT_EQ(rowChars(screen, 1, 1, 15), "100% %s %d|  7 ");
}

TEST(ScreenOutput, LongFormattedTextIsWrittenWhole) {
  Screen screen;
  const std::string long_text(300, 'z');
  // The text is 302 characters long: three rows of 80 take 240, and the remaining 62 are 61
  // letters and the closing bracket, which leaves the cursor on column 63 of row 4.
  screen.cprintf("<%s>", long_text.c_str());
  EXPECT_EQ(rowChars(screen, 1), "<" + std::string(79, 'z'));
  EXPECT_EQ(rowChars(screen, 4), std::string(61, 'z') + ">" + std::string(18, ' '));
  EXPECT_EQ(screen.cursorX(), 63);
  EXPECT_EQ(screen.cursorY(), 4);
}

TEST(ScreenColours, TextColourAndBackgroundChangeTheirOwnBitsOnly) {
  Screen screen;
  // Yellow on blue is 0x1E. The text colour owns the low four bits and the blink bit 0x80, the
  // background the three bits between, so white with blink gives 0x9F, and red then changes the
  // middle bits to give 0xCF with the blink kept.
  screen.setAttribute(makeAttr(kYellow, kBlue));
  screen.setTextColor(kWhite | kBlink);  // 143: white, blinking
  EXPECT_EQ(screen.attribute(), 0x9F);
  screen.setBackground(kRed);
  EXPECT_EQ(screen.attribute(), 0xCF);
  screen.setBackground(kLightBlue);  // only eight backgrounds: 9 is blue
  EXPECT_EQ(screen.attribute(), 0x9F);
  screen.setTextColor(kGreen);  // drops the blink
  EXPECT_EQ(screen.attribute(), 0x12);
  screen.cputs("g");
  EXPECT_EQ(screen.cell(1, 1), (Cell{'g', 0x12}));
  EXPECT_EQ(makeAttr(kLightGreen, kRed), 0x4A);
  EXPECT_EQ(makeAttr(kWhite | kBlink, kBlue), 0x9F);
}

TEST(ScreenColours, ClearWindowFillsOnlyTheWindowAndHomesTheCursor) {
  Screen screen = markedScreen();
  screen.setWindow(2, 2, 4, 3);
  // Moves off the corner, so that the homing checked below is the work of clearWindow().
  screen.gotoXY(3, 2);
  screen.setAttribute(makeAttr(kBlack, kCyan));
  screen.clearWindow();
  EXPECT_EQ(rowChars(screen, 2, 1, 5), ".   .");
  EXPECT_EQ(rowChars(screen, 3, 1, 5), ".   .");
  EXPECT_EQ(rowChars(screen, 1, 1, 5), ".....");
  EXPECT_EQ(rowChars(screen, 4, 1, 5), ".....");
  EXPECT_EQ(screen.cell(3, 3).attr, makeAttr(kBlack, kCyan));
  EXPECT_EQ(screen.cursorX(), 1);
  EXPECT_EQ(screen.cursorY(), 1);
}

TEST(ScreenCells, OutsideTheScreenReadsBlankAndWritesNothing) {
  Screen screen = markedScreen();
  // Taken after the dots are written, so that the comparison covers just the rejected writes.
  const std::uint64_t before = screen.version();
  for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}, {-5, 300}}) {
    screen.setCell(column, row, Cell{'#', 0x4F});
    EXPECT_EQ(screen.cell(column, row), Cell{}) << column << "," << row;
  }
  EXPECT_EQ(screen.version(), before);
  for (int row = 1; row <= Screen::kHeight; ++row)
    EXPECT_EQ(rowChars(screen, row), std::string(80, '.'));
}

TEST(ScreenCells, SavedRectangleIsPutBackExactly) {
  Screen screen = markedScreen();
  // A character code above 127 with its own colours, placed on the rectangle's first cell, shows
  // whether both halves of a cell survive the round trip.
  screen.setCell(12, 5, Cell{201, makeAttr(kYellow, kBlue)});
  const std::vector<Cell> saved = screen.saveRect(12, 5, 68, 24);
  // Both edges are included: 68 - 12 + 1 = 57 columns and 24 - 5 + 1 = 20 rows.
  ASSERT_EQ(saved.size(), 57u * 20u);
  // The copy must be taken before the window is cleared, as it is what the restored screen is
  // compared with.
  Screen before = screen;
  screen.setWindow(12, 5, 68, 24);
  screen.setAttribute(makeAttr(kWhite, kRed));
  screen.clearWindow();
  screen.restoreRect(12, 5, 68, 24, saved);
  for (int row = 1; row <= Screen::kHeight; ++row)
    for (int column = 1; column <= Screen::kWidth; ++column)
      ASSERT_EQ(screen.cell(column, row), before.cell(column, row)) << column << "," << row;
}

TEST(ScreenCells, RectanglesReachingPastTheEdgeAreClipped) {
  Screen screen = markedScreen();
  // The result keeps its full size of four columns by three rows even though four of the twelve
  // cells are on the screen. Cells run row by row, so index 2 is the third column of the first
  // row.
  const std::vector<Cell> saved = screen.saveRect(79, 24, 82, 26);
  ASSERT_EQ(saved.size(), 12u);
  EXPECT_EQ(saved[0].ch, '.');   // (79, 24)
  EXPECT_EQ(saved[2].ch, ' ');   // (81, 24) lies off the screen
  EXPECT_EQ(saved[11].ch, ' ');  // (82, 26)
  std::vector<Cell> stars(12, Cell{'*', 0x1E});
  screen.restoreRect(79, 24, 82, 26, stars);
  EXPECT_EQ(rowChars(screen, 24, 77, 80), "..**");
  EXPECT_EQ(rowChars(screen, 25, 77, 80), "..**");
  // Fewer cells than the rectangle: the rest stays as it was.
  screen.restoreRect(1, 1, 3, 2, {Cell{'a', 7}, Cell{'b', 7}, Cell{'c', 7}, Cell{'d', 7}});
  // The four cells are used row by row: three fill the first row, the fourth starts the second,
  // and the two left over keep their dots.
  EXPECT_EQ(rowChars(screen, 1, 1, 4), "abc.");
  EXPECT_EQ(rowChars(screen, 2, 1, 4), "d...");
}

TEST(ScreenCursorShape, StartLineBitFiveHidesTheCursor) {
  Screen screen;
  EXPECT_EQ(screen.cursorShape(), Screen::kDefaultCursorShape);
  EXPECT_TRUE(screen.cursorVisible());
  // The start line is the high byte, here 0x26, whose bit 0x20 hides the cursor. 0x2000 has that
  // bit alone and hides it too, while 0x0007 lacks it and shows the cursor again.
  screen.setCursorShape(0x2607);
  EXPECT_FALSE(screen.cursorVisible());
  screen.setCursorShape(0x2000);
  EXPECT_FALSE(screen.cursorVisible());
  screen.setCursorShape(0x0007);
  EXPECT_TRUE(screen.cursorVisible());
}

TEST(ScreenVersion, EveryVisibleChangeMovesItReadsDoNot) {
  Screen screen;
  std::uint64_t last = screen.version();
  // Compares with the version seen at the previous call and then adopts the new one, so a check
  // covers just the steps since the last check. Skipping a check would blend two steps into one.
  auto changed = [&] {
    const bool moved = screen.version() != last;
    last = screen.version();
    return moved;
  };
  screen.cell(1, 1);
  screen.saveRect(1, 1, 10, 10);
  EXPECT_FALSE(changed());
  screen.setCell(1, 1, Cell{'a', 7});
  EXPECT_TRUE(changed());
  screen.cputs("b");
  EXPECT_TRUE(changed());
  // Moving the cursor counts as a visible change although no cell is altered.
  screen.gotoXY(5, 5);
  EXPECT_TRUE(changed());
  screen.clearWindow();
  EXPECT_TRUE(changed());
  screen.setWindow(2, 2, 10, 10);
  EXPECT_TRUE(changed());
  screen.restoreRect(1, 1, 1, 1, {Cell{'c', 7}});
  EXPECT_TRUE(changed());
}

}  // namespace
}  // namespace palvio::platform
