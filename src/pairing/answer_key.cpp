#include "pairing/answer_key.h"

#include "platform/keys.h"

namespace palvio::pairing {

Answer readAnswer(console::Console& console, bool escapeAccepted) {
  for (;;) {
    const platform::Key key = console::readKey(console);
    // Del arrives as scan code 83, the code of "S": an extended key is never an answer.
    if (key.extended) continue;
    if (escapeAccepted && key == platform::keys::kEsc) return Answer::kEscape;
    const int letter = console::upcaseKey(key.code);
    if (letter == 'S') return Answer::kYes;
    if (letter == 'N') return Answer::kNo;
  }
}

}  // namespace palvio::pairing
