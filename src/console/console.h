// The console toolkit every screen works through: the Screen, the key source and the stack
// of framed windows drawn over saved screen areas.
//
// A Console is owned by the interactive run (or by a test) and passed by reference; there is
// no global screen state. Windows are strictly nested: closing one puts back, cell for cell,
// what its opening covered. Screens hold their windows through console::Window (window.h),
// which closes each with its scope; openWindow and closeWindow below are what it stands on.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace palvio::console {

inline constexpr int kMaxWindows = 19;
// Titles are kept with their NUL in 30 bytes; a longer one is cut to this many characters.
inline constexpr int kMaxTitleLength = 29;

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
  // Opens that were refused (stack full, or a rectangle that does not fit the screen) and
  // whose matching closeWindow is still to come; every open nested inside one is refused too.
  int refusedWindows = 0;
  bool cursorHidden = false;
  std::uint16_t keptCursorShape = platform::Screen::kDefaultCursorShape;
};

// Opens a framed window (frame on the given rows and columns) with a centred title, greys the
// frame beneath, fills the inside with blanks and sets the text window to the inside; the
// colours are left yellow on `background`. A 20th window, a rectangle that leaves no inside or
// does not lie on the screen, and any window opened inside such a refused one, are refused:
// nothing is drawn and nothing changes, and the matching closeWindow does nothing either.
// True when the window was opened.
bool openWindow(Console& console, int left, int top, int right, int bottom, const char* title,
                int background);
// Closes the top window, restoring the screen under it; the window beneath becomes active and
// its inside the text window. With no window left the text window is not changed (the caller
// resets it). Closing with nothing open does nothing.
void closeWindow(Console& console);
// Draws a double-line frame straight into the cells and prints " title " centred on its top
// row (cut to fit between the corners); then sets the text window to the inside of the top
// window on the stack. The colours are left `foreground` on `background`.
void drawFrame(Console& console, int left, int top, int right, int bottom, const char* title,
               int foreground, int background);

// Hides or shows the cursor; asking for the state already in force does nothing.
void setCursorVisible(Console& console, bool visible);
// Discards every key waiting to be read.
void flushKeyboard(Console& console);
// "a".."z" become "A".."Z"; every other code is left alone.
int upcaseKey(int key);
// Whether `key` is the letter `upper` (an upper-case letter), typed in either case.
bool isLetterKey(const platform::Key& key, char upper);

// Reads one key (the screen is shown first).
platform::Key readKey(Console& console);

}  // namespace palvio::console
