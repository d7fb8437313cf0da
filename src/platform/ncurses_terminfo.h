// Whether the terminal type named by TERM is known, asked before curses takes the terminal.
#pragma once

namespace palvio::platform {

// True when terminfo has an entry for the current TERM. A failed newterm() would say the same
// but leaves memory behind and has touched the terminal's state.
bool terminfoKnowsTerm();

}  // namespace palvio::platform
