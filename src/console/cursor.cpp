#include "console/console.h"

namespace palvio::console {

namespace {
// Start scan line 20h in the high byte switches the cursor off; the end line is kept.
constexpr std::uint16_t kCursorOffStartLine = 0x2000;
}  // namespace

void setCursorVisible(Console& console, bool visible) {
  if (visible == !console.cursorHidden) return;
  platform::Screen& screen = console.screen;
  if (visible) {
    screen.setCursorShape(console.keptCursorShape);
  } else {
    console.keptCursorShape = screen.cursorShape();
    screen.setCursorShape(
        static_cast<std::uint16_t>(kCursorOffStartLine | (console.keptCursorShape & 0x00FF)));
  }
  console.cursorHidden = !visible;
}

}  // namespace palvio::console
