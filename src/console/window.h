// A framed window that stays open for as long as its owner's scope: leaving the scope puts
// back what the window covered, however the scope is left.
#pragma once

#include "console/console.h"

namespace palvio::console {

// Where a window lies (frame rows and columns), its title and the colour of its inside.
struct WindowFrame {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  const char* title = "";
  int background = platform::kBlack;
};

// Opens `frame` as openWindow does and closes it as closeWindow does when destroyed. A
// refused window is owned the same way: its close does nothing. Windows live on a stack, so
// one is closed only while it is the top one: by its scope ending, or earlier by close().
class Window {
 public:
  Window(Console& console, const WindowFrame& frame);
  ~Window() { close(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True when the window was opened rather than refused.
  bool opened() const { return opened_; }
  // Closes the window before its scope ends; later calls, and the destructor, do nothing.
  void close();

 private:
  Console& console_;
  bool opened_;
  bool closePending_ = true;
};

}  // namespace palvio::console
