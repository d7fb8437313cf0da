#include "platform/ncurses_terminfo.h"

#include <unistd.h>

#include "platform/ncurses_curses.h"
// term.h defines a macro for every terminfo capability name; it stays in this file.
#include <term.h>

namespace palvio::platform {

bool terminfoKnowsTerm() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
  del_curterm(cur_term);
  return true;
}

}  // namespace palvio::platform
