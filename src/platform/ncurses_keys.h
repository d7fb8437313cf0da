// What the terminal's keys become: the DOS key codes the screens were written for.
#pragma once

#include <optional>

#include "platform/keys.h"
#include "platform/ncurses_curses.h"

namespace palvio::platform {

// Teaches curses the usual escape sequences of Home, End, Ins, Del, PgUp, PgDn, F1 and both
// forms of the arrows that the terminfo entry does not name (xterm's entry lacks the
// "\033[1~" Home that tmux sends, vt100's lacks most of them). Bound sequences are left as
// the entry has them.
void defineMissingKeys();

// The key behind one get_wch() result (`status` OK or KEY_CODE_YES); nullopt for keys the
// program has no use for and characters with no CP437 byte near them (unicodeToCp437).
std::optional<Key> decodeKey(int status, wint_t code);

}  // namespace palvio::platform
