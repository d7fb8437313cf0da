// The real terminal on Windows: the console, drawn through its Unicode cell calls and read as
// key events.
//
// openTerminal() puts a screen buffer of its own in front (the console's alternate screen),
// makes the window at least 80x25 where the console lets it, and takes every key, Ctrl+C
// included. The console is given back as it was (its own buffer, window size, input modes)
// by close(), the destructor, restoreTerminalNow(), the console window's close button or a
// crash. While the window is smaller than 80x25 the one-line notice of the Linux terminal
// replaces the screen and keys are dropped. Blinking cells blink, redrawn every half second
// while a key is awaited.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/console_mapping.h"
#include "platform/screen.h"
#include "platform/system_terminal.h"

namespace palvio::platform {

class Win32ConsoleTerminal final : public SystemTerminal {
 public:
  ~Win32ConsoleTerminal() override;
  Win32ConsoleTerminal(const Win32ConsoleTerminal&) = delete;
  Win32ConsoleTerminal& operator=(const Win32ConsoleTerminal&) = delete;

  Key readKey() override;
  bool keyWaiting() override;
  void refresh() override;
  void close() override;

 private:
  friend std::unique_ptr<SystemTerminal> openTerminal(Screen& screen, std::string& error);
  Win32ConsoleTerminal(Screen& screen, void* buffer, void* input);

  bool largeEnough() const;
  // Reads what the console has, waiting at most `milliseconds` (-1: until something comes);
  // keys go to the queue.
  void takeInput(int milliseconds);
  bool anyBlinking() const;
  void showSizeNotice();
  void drawCells();

  Screen& screen_;
  void* buffer_;
  void* input_;
  std::deque<Key> keys_;
  bool shownValid_ = false;
  std::uint64_t shownVersion_ = 0;
  bool blinkShown_ = true;
};

}  // namespace palvio::platform
