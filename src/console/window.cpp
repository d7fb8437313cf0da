/*
 * Draws framed windows and keeps the open ones on the stack console.windows, whose last entry is
 * the active one. Opening greys the previous frame, saves the cells about to be covered and draws
 * the new frame in yellow; closing undoes this in reverse. A refused opening is only counted in
 * console.refusedWindows, so that its matching close finds something to undo. Opens and closes
 * must therefore pair up, last opened first closed, which the Window class does by scope.
 */
#include "console/window.h"

#include <cstring>
#include <string>
#include <utility>

namespace palvio::console {

namespace {

using platform::Cell;
using platform::Screen;

constexpr std::uint8_t kTopLeft = 201;
constexpr std::uint8_t kTopRight = 187;
constexpr std::uint8_t kBottomLeft = 200;
constexpr std::uint8_t kBottomRight = 188;
constexpr std::uint8_t kHorizontal = 205;
constexpr std::uint8_t kVertical = 186;

// The inside must hold at least one cell, or the text window could not be set to it.
bool fitsOnScreen(int left, int top, int right, int bottom) {
  return left >= 1 && top >= 1 && right <= Screen::kWidth && bottom <= Screen::kHeight &&
         right - left >= 2 && bottom - top >= 2;
}

void setInsideAsTextWindow(Screen& screen, const WindowEntry& entry) {
  screen.setWindow(entry.left + 1, entry.top + 1, entry.right - 1, entry.bottom - 1);
}

void drawEntryFrame(Console& console, const WindowEntry& entry, int foreground) {
  drawFrame(console, entry.left, entry.top, entry.right, entry.bottom, entry.title.data(),
            foreground, entry.background);
}

}  // namespace

void drawFrame(Console& console, int left, int top, int right, int bottom, const char* title,
               int foreground, int background) {
  Screen& screen = console.screen;
  // The title is placed with gotoXY in screen coordinates, so the text window must be the whole
  // screen first; the end of the function sets it back.
  screen.setWindow(1, 1, Screen::kWidth, Screen::kHeight);
  screen.setTextColor(foreground);
  screen.setBackground(background);

  const std::uint8_t attr = platform::makeAttr(foreground, background);
  screen.setCell(left, top, Cell{kTopLeft, attr});
  screen.setCell(right, top, Cell{kTopRight, attr});
  screen.setCell(left, bottom, Cell{kBottomLeft, attr});
  screen.setCell(right, bottom, Cell{kBottomRight, attr});
  for (int column = left + 1; column < right; ++column) {
    screen.setCell(column, top, Cell{kHorizontal, attr});
    screen.setCell(column, bottom, Cell{kHorizontal, attr});
  }
  for (int row = top + 1; row < bottom; ++row) {
    screen.setCell(left, row, Cell{kVertical, attr});
    screen.setCell(right, row, Cell{kVertical, attr});
  }

  // A title too wide for the top line is cut so that it never runs over the corners (and
  // never wraps onto another row of the screen).
  std::string text = title != nullptr ? title : "";
  // Room for the title itself: the cells between the corners, less the two spaces printed around
  // it. The narrowest frame openWindow accepts gives -1 and so shows no title.
  const int room = right - left - 3;
  if (room >= 0) {
    if (static_cast<int>(text.size()) > room) text.resize(static_cast<std::size_t>(room));
    const int length = static_cast<int>(text.size());
    const int span = right - length - left;
    // Centres the padded title. With left 27, right 54 and a title of 6, span is 21 and column 37,
    // so the text fills 37 to 44 with 9 line cells on either side.
    const int column = right - length - span / 2 - 1;
    // A frame reaching off the screen gets no title rather than one printed elsewhere.
    if (column >= 1 && column + length + 1 <= Screen::kWidth && top >= 1 &&
        top <= Screen::kHeight) {
      screen.gotoXY(column, top);
      screen.cprintf(" %s ", text.c_str());
    }
  }

  // Later text must land inside the active window again; with none open, the text window stays the
  // whole screen.
  if (!console.windows.empty()) setInsideAsTextWindow(screen, console.windows.back());
}

bool openWindow(Console& console, int left, int top, int right, int bottom, const char* title,
                int background) {
  // While one refusal is pending, later openings are refused too, even if they would fit.
  // Otherwise a close meant for the later window would only lower the counter and leave that
  // window open.
  if (console.refusedWindows > 0 || static_cast<int>(console.windows.size()) >= kMaxWindows ||
      !fitsOnScreen(left, top, right, bottom)) {
    ++console.refusedWindows;
    return false;
  }
  Screen& screen = console.screen;
  if (!console.windows.empty()) {
    drawEntryFrame(console, console.windows.back(), platform::kLightGray);
  }

  WindowEntry entry;
  entry.left = static_cast<std::int16_t>(left);
  entry.top = static_cast<std::int16_t>(top);
  entry.right = static_cast<std::int16_t>(right);
  entry.bottom = static_cast<std::int16_t>(bottom);
  entry.background = static_cast<std::int16_t>(background);
  if (title != nullptr) {
    // The copy brings no NUL, but drawEntryFrame reads the field as a C string, so zeros must
    // follow the copied bytes.
    std::memcpy(entry.title.data(), title, strnlen(title, kMaxTitleLength));
  }
  // Must come before the new frame is drawn, or closing would put back the window itself.
  entry.saved = screen.saveRect(left, top, right, bottom);
  console.windows.push_back(std::move(entry));

  drawEntryFrame(console, console.windows.back(), platform::kYellow);
  screen.setWindow(left + 1, top + 1, right - 1, bottom - 1);
  const Cell blank{0, platform::makeAttr(platform::kBlack, background)};
  for (int row = top + 1; row < bottom; ++row)
    for (int column = left + 1; column < right; ++column) screen.setCell(column, row, blank);
  return true;
}

void closeWindow(Console& console) {
  // Refusals are the most recent openings, so they are used up before a real window is closed.
  if (console.refusedWindows > 0) {
    --console.refusedWindows;
    return;
  }
  if (console.windows.empty()) return;
  Screen& screen = console.screen;
  const WindowEntry& top = console.windows.back();
  screen.restoreRect(top.left, top.top, top.right, top.bottom, top.saved);
  console.windows.pop_back();
  if (console.windows.empty()) return;
  // The saved cells were taken with this frame already grey, so it has to be redrawn in yellow
  // after the restore.
  drawEntryFrame(console, console.windows.back(), platform::kYellow);
  setInsideAsTextWindow(screen, console.windows.back());
}

Window::Window(Console& console, const WindowFrame& frame)
    : console_(console),
      opened_(openWindow(console, frame.left, frame.top, frame.right, frame.bottom, frame.title,
                         frame.background)) {}

void Window::close() {
  if (!closePending_) return;
  // Cleared first, so the destructor cannot close a second time and take the window underneath. It
  // starts true even for a refused window, whose close must lower the refusal counter.
  closePending_ = false;
  closeWindow(console_);
}

}  // namespace palvio::console
