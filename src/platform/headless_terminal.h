// A Terminal for tests: keys come from a script, the Screen is read back directly.
//
// Script words: "Enter", "Esc", "Backspace", "Tab", "CtrlY", "Space", "F1", "Home", "End", "Up",
// "Down", "Left", "Right", "PgUp", "PgDn", "Ins", "Del"; press() takes one word, type()
// takes text in UTF-8 and queues each character as its CP437 code (a character CP437 lacks
// becomes its nearest CP437 character, or is dropped when there is none, as at the real
// keyboard). Reading past the end of the script throws
// ScriptExhausted, so a screen waiting for a key the test never sends fails at once.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "platform/terminal.h"

namespace palvio::platform {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("headless terminal: the key script has run out") {}
};

class HeadlessTerminal final : public Terminal {
 public:
  explicit HeadlessTerminal(Screen& screen) : screen_(screen) {}

  HeadlessTerminal& press(std::string_view word);
  HeadlessTerminal& press(Key key);
  HeadlessTerminal& type(std::string_view utf8);
  std::size_t pending() const { return keys_.size(); }

  Key readKey() override;
  bool keyWaiting() override { return !keys_.empty(); }
  void refresh() override {}

  // Row `row` (1-based) as text: CP437 bytes, 80 of them.
  std::string rowBytes(int row) const;
  // Row `row` converted to UTF-8, trailing spaces kept.
  std::string rowText(int row) const;
  // Columns first..last of row `row` as UTF-8.
  std::string text(int row, int first, int last) const;

 private:
  Screen& screen_;
  std::deque<Key> keys_;
};

}  // namespace palvio::platform
