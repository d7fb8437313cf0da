/*
 * Helpers over the console's terminal for reading single keys, discarding typed-ahead ones, and
 * matching letters in either case without mistaking an extended scan code for one.
 */
#include "console/console.h"

namespace palvio::console {

void flushKeyboard(Console& console) {
  while (console.terminal.keyWaiting()) console.terminal.readKey();
}

int upcaseKey(int key) {
  return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
}

bool isLetterKey(const platform::Key& key, char upper) {
  return !key.extended && upcaseKey(key.code) == upper;
}

platform::Key readKey(Console& console) {
  return console.terminal.readKey();
}

}  // namespace palvio::console
