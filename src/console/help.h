// The F1 help windows: a fixed Italian text per screen, shown until ESC.
#pragma once

#include "console/console.h"

namespace palvio::console {

// Contexts: 1 main menu, 2 entrant list (team variant when teamMode), 3 pairings,
// 4 withdrawal, 5 result entry, 6 standings. Any other context opens the window empty.
// Keys waiting when it opens are discarded; every key but ESC is ignored. The caller's
// screen, text window, colours and cursor position are as they were when it returns.
void showHelp(Console& console, int context, bool teamMode);

}  // namespace palvio::console
