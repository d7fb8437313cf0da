/*
 * Discards, reads and upper-cases keys; the case shift covers a to z alone, so 's' (115) becomes
 * 83 and other codes pass unchanged.
 */
#include "console/console.h"

namespace palvio::console {

void flushKeyboard(Console& console) {
  while (console.terminal.keyWaiting()) console.terminal.readKey();
}

int upcaseKey(int key) {
  return key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key;
}

platform::Key readKey(Console& console) {
  return console.terminal.readKey();
}

}  // namespace palvio::console
