// The console toolkit every screen works through: the Screen, the key source and the stack
// of framed windows drawn over saved screen areas.
//
// A Console is owned by the interactive run (or by a test) and passed by reference; there is
// no global screen state. Windows are strictly nested: closing one puts back, cell for cell,
// what its opening covered.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace palvio::console {

inline constexpr int kMaxWindows = 19;

struct WindowEntry {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::int16_t background = 0;
  std::array<char, 30> title{};
  std::vector<platform::Cell> saved;
};

struct Console {
  Console(platform::Screen& screenRef, platform::Terminal& terminalRef)
      : screen(screenRef), terminal(terminalRef) {}

  platform::Screen& screen;
  platform::Terminal& terminal;
  std::vector<WindowEntry> windows;  // the window stack, top last
  bool cursorHidden = false;
  std::uint16_t keptCursorShape = platform::Screen::kDefaultCursorShape;
};

// Opens a framed window (frame on the given rows and columns) with a centred title, greys the
// frame beneath, fills the inside with blanks and sets the text window to the inside.
void openWindow(Console& console, int left, int top, int right, int bottom, const char* title,
                int background);
// Closes the top window, restoring the screen under it; the window beneath becomes active.
void closeWindow(Console& console);
void drawFrame(Console& console, int left, int top, int right, int bottom, const char* title,
               int foreground, int background);

void setCursorVisible(Console& console, bool visible);
void flushKeyboard(Console& console);
// "a".."z" become "A".."Z"; every other code is left alone.
int upcaseKey(int key);

// Reads one key (the screen is shown first).
platform::Key readKey(Console& console);

}  // namespace palvio::console
