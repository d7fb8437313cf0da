/*
 * Blocks on readKey until a key maps to an Answer. Nothing is flushed first, so a key already
 * waiting can answer the question.
 */
#include "console/yes_no_key.h"

#include "platform/keys.h"

namespace palvio::console {

Answer readYesNo(Console& console, bool escapeAccepted) {
  for (;;) {
    const platform::Key key = readKey(console);
    if (key.extended) continue;
    if (escapeAccepted && key == platform::keys::kEsc) return Answer::kEscape;
    const int letter = upcaseKey(key.code);
    if (letter == 'S') return Answer::kYes;
    if (letter == 'N') return Answer::kNo;
  }
}

}  // namespace palvio::console
