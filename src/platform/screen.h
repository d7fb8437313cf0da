// The 80x25 text screen every part of the program draws into.
//
// A Screen is the single truth of what is shown: cells of a CP437 character byte and an
// attribute byte (bits 0-3 foreground, 4-6 background, 7 blink), a text window that clips
// formatted output, the current attribute, the cursor and its shape. It offers the
// conio-style operations the screens were written against; a terminal backend renders it.
// Coordinates are 1-based (column, row); cursor positions are relative to the text window.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace palvio::platform {

enum Color : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
  kBlink = 128,
};

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = kLightGray;
  friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr std::uint8_t makeAttr(int foreground, int background) {
  return static_cast<std::uint8_t>(((background & 7) << 4) | (foreground & 0x8F));
}

class Screen {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;
  // Cursor shape as the video BIOS keeps it: start scan line in the high byte, end line in
  // the low byte; bit 5 of the start line switches the cursor off.
  static constexpr std::uint16_t kDefaultCursorShape = 0x0607;

  Screen();

  // Text window (clipping rectangle), absolute 1-based. An invalid rectangle is ignored;
  // a valid one puts the cursor at its top-left corner.
  void setWindow(int left, int top, int right, int bottom);
  int windowLeft() const { return left_; }
  int windowTop() const { return top_; }
  int windowRight() const { return right_; }
  int windowBottom() const { return bottom_; }

  // Colours: the foreground keeps its blink bit, the background is 0-7.
  void setTextColor(int color);
  void setBackground(int color);
  void setAttribute(std::uint8_t attr) { attr_ = attr; }
  std::uint8_t attribute() const { return attr_; }

  // Fills the text window with spaces in the current attribute; cursor to (1, 1).
  void clearWindow();

  // Cursor within the text window; a position outside it is ignored.
  void gotoXY(int column, int row);
  int cursorX() const { return cursorX_; }
  int cursorY() const { return cursorY_; }

  // Formatted output at the cursor in the current attribute. The format is always a literal;
  // text from files or the keyboard is an argument. Wraps at the window's right edge and
  // scrolls the window at its bottom; '\r' returns to column 1, '\n' moves down one row,
  // '\b' moves left, '\a' is silent.
  void cprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void cputs(std::string_view bytes);

  // Direct cell access, absolute 1-based coordinates; outside the screen reads a blank
  // cell and writes nothing.
  Cell cell(int column, int row) const;
  void setCell(int column, int row, Cell cell);

  // Copies a rectangle out and back (gettext / puttext). Rectangles outside the screen
  // are clipped.
  std::vector<Cell> saveRect(int left, int top, int right, int bottom) const;
  void restoreRect(int left, int top, int right, int bottom, const std::vector<Cell>& cells);

  std::uint16_t cursorShape() const { return cursorShape_; }
  void setCursorShape(std::uint16_t shape) {
    cursorShape_ = shape;
    ++version_;
  }
  bool cursorVisible() const { return (cursorShape_ & 0x2000) == 0; }

  // Absolute cursor position, for the backends.
  int absoluteCursorColumn() const { return left_ + cursorX_ - 1; }
  int absoluteCursorRow() const { return top_ + cursorY_ - 1; }

  // Monotonic counter of changes, so a backend can skip rendering an unchanged screen.
  std::uint64_t version() const { return version_; }

 private:
  void putChar(std::uint8_t ch);
  void scrollWindowUp();

  std::vector<Cell> cells_;
  int left_ = 1, top_ = 1, right_ = kWidth, bottom_ = kHeight;
  int cursorX_ = 1, cursorY_ = 1;
  std::uint8_t attr_ = kLightGray;
  std::uint16_t cursorShape_ = kDefaultCursorShape;
  std::uint64_t version_ = 0;
};

}  // namespace palvio::platform
