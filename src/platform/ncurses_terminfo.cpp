#include "platform/ncurses_terminfo.h"

#include <unistd.h>

#include "platform/ncurses_curses.h"
// term.h defines a macro for every terminfo capability name; it stays in this file.
#include <term.h>

namespace palvio::platform {

TermSupport terminfoSupport() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return TermSupport::kUnknown;
  // tigetstr answers (char*)-1 for a name that is not a string capability, nullptr when absent.
  const char* motion = tigetstr("cup");
  const bool moves = motion != nullptr && motion != reinterpret_cast<char*>(-1) && *motion != '\0';
  del_curterm(cur_term);
  return moves ? TermSupport::kUsable : TermSupport::kNoCursorMotion;
}

}  // namespace palvio::platform
