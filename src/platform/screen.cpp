/*
 * Keeps the text screen in memory as a row-by-row array of cells that drawing calls change and
 * backends read. Text goes from cprintf() through cputs() to putChar(), which wraps and scrolls
 * inside the window. setWindow() and gotoXY() refuse bad positions, so the window stays on the
 * screen and the cursor inside the window; putChar() relies on this and checks no bounds.
 */
#include "platform/screen.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace palvio::platform {

namespace {
bool onScreen(int column, int row) {
  return column >= 1 && column <= Screen::kWidth && row >= 1 && row <= Screen::kHeight;
}
// (1, 1) is index 0, (1, 2) is 80 and (80, 25) is 1999; callers must make sure the position is on
// the screen.
std::size_t indexOf(int column, int row) {
  return static_cast<std::size_t>((row - 1) * Screen::kWidth + (column - 1));
}
}  // namespace

Screen::Screen() : cells_(static_cast<std::size_t>(kWidth * kHeight)) {}

void Screen::setWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kWidth || bottom > kHeight || left > right || top > bottom)
    return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  cursorX_ = 1;
  cursorY_ = 1;
  ++version_;
}

void Screen::setTextColor(int color) {
  // Replaces the foreground and blink bits together, so a colour without kBlink stops blinking: 14
  // on attribute 0x97 gives 0x1E.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (color & 0x8F));
}

void Screen::setBackground(int color) {
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((color & 7) << 4));
}

void Screen::clearWindow() {
  for (int row = top_; row <= bottom_; ++row)
    for (int column = left_; column <= right_; ++column)
      cells_[indexOf(column, row)] = Cell{' ', attr_};
  cursorX_ = 1;
  cursorY_ = 1;
  ++version_;
}

void Screen::gotoXY(int column, int row) {
  if (column < 1 || row < 1 || column > right_ - left_ + 1 || row > bottom_ - top_ + 1) return;
  cursorX_ = column;
  cursorY_ = row;
  ++version_;
}

void Screen::cprintf(const char* format, ...) {
  char small[256];
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up args, so a second pass needs its own copy.
  va_copy(copy, args);
  int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) {
    va_end(copy);
    return;
  }
  // The length excludes the terminating null: 255 bytes still fit, 256 take the second pass.
  if (static_cast<std::size_t>(length) < sizeof small) {
    va_end(copy);
    cputs(std::string_view(small, static_cast<std::size_t>(length)));
    return;
  }
  std::string big(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(big.data(), big.size(), format, copy);
  va_end(copy);
  big.resize(static_cast<std::size_t>(length));
  cputs(big);
}

void Screen::cputs(std::string_view bytes) {
  for (char c : bytes) putChar(static_cast<std::uint8_t>(c));
  ++version_;
}

void Screen::putChar(std::uint8_t ch) {
  const int width = right_ - left_ + 1;
  const int height = bottom_ - top_ + 1;
  switch (ch) {
    case '\a':
      return;
    case '\b':
      if (cursorX_ > 1) --cursorX_;
      return;
    case '\r':
      cursorX_ = 1;
      return;
    // Only the row moves; the column stays until a '\r'.
    case '\n':
      ++cursorY_;
      break;
    default:
      cells_[indexOf(left_ + cursorX_ - 1, top_ + cursorY_ - 1)] = Cell{ch, attr_};
      if (++cursorX_ > width) {
        cursorX_ = 1;
        ++cursorY_;
      }
      break;
  }
  // One character moves the cursor down by at most one row, so a single scroll is enough.
  if (cursorY_ > height) {
    scrollWindowUp();
    cursorY_ = height;
  }
}

void Screen::scrollWindowUp() {
  // Copies from the top down, so each row is read before it is overwritten.
  for (int row = top_; row < bottom_; ++row)
    for (int column = left_; column <= right_; ++column)
      cells_[indexOf(column, row)] = cells_[indexOf(column, row + 1)];
  for (int column = left_; column <= right_; ++column)
    cells_[indexOf(column, bottom_)] = Cell{' ', attr_};
}

Cell Screen::cell(int column, int row) const {
  return onScreen(column, row) ? cells_[indexOf(column, row)] : Cell{};
}

void Screen::setCell(int column, int row, Cell cell) {
  if (!onScreen(column, row)) return;
  cells_[indexOf(column, row)] = cell;
  ++version_;
}

std::vector<Cell> Screen::saveRect(int left, int top, int right, int bottom) const {
  std::vector<Cell> out;
  // Positions off the screen are stored as blank cells, which keeps the order that restoreRect()
  // counts on.
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) out.push_back(cell(column, row));
  return out;
}

void Screen::restoreRect(int left, int top, int right, int bottom, const std::vector<Cell>& cells) {
  std::size_t i = 0;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right && i < cells.size(); ++column, ++i)
      if (onScreen(column, row)) cells_[indexOf(column, row)] = cells[i];
  ++version_;
}

}  // namespace palvio::platform
