/*
 * Feeds queued keys to a program in place of a keyboard and gives its screen back as cells or
 * text. Keys join the back of one queue, or the front through pressFirst, and readKey takes from
 * the front, loading one scripted step when the queue is empty. The callbacks run before the key
 * is taken, so a key queued by one can be returned by that same read.
 */
#include "platform/headless_terminal.h"

#include <array>
#include <utility>

#include "platform/cp437.h"

namespace palvio::platform {

namespace {
// The size must match the entries: a larger one would leave a pair with an empty name, which
// press("") would then match.
constexpr std::array<std::pair<std::string_view, Key>, 19> kWords{{
    {"Enter", keys::kEnter},  {"Esc", keys::kEsc},     {"Backspace", keys::kBackspace},
    {"Tab", Key{9, false}},   {"CtrlY", keys::kCtrlY}, {"CtrlR", keys::kCtrlR},
    {"Space", keys::kSpace},  {"F1", keys::kF1},       {"Home", keys::kHome},
    {"End", keys::kEnd},      {"Up", keys::kUp},       {"Down", keys::kDown},
    {"Left", keys::kLeft},    {"Right", keys::kRight}, {"PgUp", keys::kPgUp},
    {"PgDn", keys::kPgDn},    {"Ins", keys::kIns},     {"Del", keys::kDel},
    {"CtrlC", Key{3, false}},
}};
}  // namespace

HeadlessTerminal& HeadlessTerminal::press(std::string_view word) {
  for (const auto& [name, key] : kWords)
    if (name == word) return press(key);
  // For a word given through step(), this is thrown only when readKey loads that step, since
  // step() stores words unchecked.
  throw std::invalid_argument("headless terminal: unknown key word " + std::string(word));
}

HeadlessTerminal& HeadlessTerminal::press(Key key) {
  keys_.push_back(key);
  return *this;
}

HeadlessTerminal& HeadlessTerminal::type(std::string_view utf8) {
  for (char c : utf8ToCp437(utf8)) keys_.push_back(keys::character(static_cast<std::uint8_t>(c)));
  return *this;
}

HeadlessTerminal& HeadlessTerminal::pressFirst(Key key) {
  keys_.push_front(key);
  return *this;
}

Key HeadlessTerminal::readKey() {
  ++reads;
  if (onRead) onRead();
  if (keys_.empty()) {
    // Stored before onWait runs, so the kept view shows the screen as the program left it.
    if (keepViews) views.push_back(view());
    if (onWait) onWait();
    // The queue is not tested again after onWait, so keys queued there come out ahead of this
    // step's keys.
    if (!steps_.empty()) {
      for (const std::string& word : steps_.front())
        if (word.size() == 1)
          type(word);
        else
          press(word);
      steps_.pop_front();
    }
  }
  // A step without words also ends here, even if further steps remain.
  if (keys_.empty()) throw ScriptExhausted();
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void HeadlessTerminal::refresh() {
  if (keepViews) refreshed.push_back(view());
  if (onRefresh) onRefresh();
}

ScreenView HeadlessTerminal::view() const {
  return screen_.saveRect(1, 1, Screen::kWidth, Screen::kHeight);
}

std::string HeadlessTerminal::rowBytes(int row) const {
  std::string out;
  for (int column = 1; column <= Screen::kWidth; ++column)
    out.push_back(static_cast<char>(screen_.cell(column, row).ch));
  return out;
}

std::string HeadlessTerminal::rowText(int row) const {
  return cp437ToUtf8(rowBytes(row));
}

std::string HeadlessTerminal::text(int row, int first, int last) const {
  // Cut before converting: in CP437 one column is one byte, while in UTF-8 a character may take
  // several. Columns 5 to 7 become substr(4, 3).
  std::string bytes = rowBytes(row);
  if (first < 1) first = 1;
  if (last > Screen::kWidth) last = Screen::kWidth;
  if (first > last) return {};
  return cp437ToUtf8(bytes.substr(static_cast<std::size_t>(first - 1),
                                  static_cast<std::size_t>(last - first + 1)));
}

}  // namespace palvio::platform
