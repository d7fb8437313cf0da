// What every console test stands on: a Screen filled with a pattern of distinct cells (so a
// restore that misses or shifts a cell shows), a scripted terminal whose hooks can look at the
// screen each time a key is read, and a Console over both.
#pragma once

#include <ostream>
#include <vector>

#include "console/console.h"
#include "platform/headless_terminal.h"
#include "platform/screen.h"

namespace palvio::console::testing {

inline void fillWithPattern(platform::Screen& screen) {
  for (int row = 1; row <= platform::Screen::kHeight; ++row)
    for (int column = 1; column <= platform::Screen::kWidth; ++column)
      screen.setCell(column, row,
                     platform::Cell{static_cast<std::uint8_t>('!' + (row * 7 + column) % 90),
                                    static_cast<std::uint8_t>((row * 13 + column * 3) % 256)});
}

inline std::vector<platform::Cell> wholeScreen(const platform::Screen& screen) {
  return screen.saveRect(1, 1, platform::Screen::kWidth, platform::Screen::kHeight);
}

struct TextWindow {
  int left, top, right, bottom;
  friend bool operator==(const TextWindow&, const TextWindow&) = default;
  friend std::ostream& operator<<(std::ostream& out, const TextWindow& w) {
    return out << w.left << ',' << w.top << ' ' << w.right << ',' << w.bottom;
  }
};

inline TextWindow textWindow(const platform::Screen& screen) {
  return {screen.windowLeft(), screen.windowTop(), screen.windowRight(), screen.windowBottom()};
}

struct ConsoleRig {
  ConsoleRig() { fillWithPattern(screen); }

  platform::Screen screen;
  platform::HeadlessTerminal terminal{screen};
  Console console{screen, terminal};
};

}  // namespace palvio::console::testing
