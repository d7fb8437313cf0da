// A Terminal for tests: keys come from a script, the Screen is read back directly.
//
// Script words: "Enter", "Esc", "Backspace", "Tab", "CtrlY", "Space", "F1", "Home", "End", "Up",
// "Down", "Left", "Right", "PgUp", "PgDn", "Ins", "Del"; press() takes one word, type()
// takes text in UTF-8 and queues each character as its CP437 code (a character CP437 lacks
// becomes its nearest CP437 character, or is dropped when there is none, as at the real
// keyboard).
//
// Keys may also come in steps: when the program waits for a key and none is queued, the next
// step's keys are queued, so the keys of one step after its first are typed ahead while the
// program works. Reading with neither a key nor a step left throws ScriptExhausted, so a
// screen waiting for a key the test never sends fails at once.
//
// Hooks let a test look at the screen at the right moment: at every read, at every wait (a
// read that finds no key queued) and at every refresh (the moment a long computation shows its
// notice). With keepViews set, the whole screen is also kept at each wait and each refresh.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal.h"

namespace palvio::platform {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("headless terminal: the key script has run out") {}
};

// The whole screen, row by row, as Screen::saveRect gives it.
using ScreenView = std::vector<Cell>;

class HeadlessTerminal final : public Terminal {
 public:
  explicit HeadlessTerminal(Screen& screen) : screen_(screen) {}

  HeadlessTerminal& press(std::string_view word);
  HeadlessTerminal& press(Key key);
  HeadlessTerminal& type(std::string_view utf8);
  // Puts `key` ahead of every key queued: the answer to a prompt that breaks into a screen.
  HeadlessTerminal& pressFirst(Key key);
  std::size_t pending() const { return keys_.size(); }

  // One step of words; a word of one character is typed, any other pressed.
  void step(std::vector<std::string> words) { steps_.push_back(std::move(words)); }
  std::size_t stepsLeft() const { return steps_.size(); }

  Key readKey() override;
  bool keyWaiting() override { return !keys_.empty(); }
  void refresh() override;

  std::function<void()> onRead;     // at every read, before the key is taken
  std::function<void()> onWait;     // at a read that finds no key, before the next step
  std::function<void()> onRefresh;  // at every refresh
  bool keepViews = false;
  std::vector<ScreenView> views;      // at each wait, in order, while keepViews
  std::vector<ScreenView> refreshed;  // at each refresh, in order, while keepViews
  int reads = 0;

  ScreenView view() const;
  // Row `row` (1-based) as text: CP437 bytes, 80 of them.
  std::string rowBytes(int row) const;
  // Row `row` converted to UTF-8, trailing spaces kept.
  std::string rowText(int row) const;
  // Columns first..last of row `row` as UTF-8.
  std::string text(int row, int first, int last) const;

 private:
  Screen& screen_;
  std::deque<Key> keys_;
  std::deque<std::vector<std::string>> steps_;
};

}  // namespace palvio::platform
