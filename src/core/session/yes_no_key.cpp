#include "core/session/yes_no_key.h"

#include "platform/keys.h"

namespace palvio::core {

YesNoKey readYesNoKey(console::Console& console) {
  for (;;) {
    const platform::Key key = console::readKey(console);
    // An extended key's scan code can equal a letter (Del is 83, "S"): it is no answer.
    if (key.extended) continue;
    if (key == platform::keys::kEsc) return YesNoKey::kEscape;
    const int letter = console::upcaseKey(key.code);
    if (letter == 'S') return YesNoKey::kYes;
    if (letter == 'N') return YesNoKey::kNo;
  }
}

}  // namespace palvio::core
