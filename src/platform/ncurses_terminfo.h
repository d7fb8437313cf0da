// Whether the terminal type named by TERM is known, asked before curses takes the terminal.
#pragma once

namespace palvio::platform {

enum class TermSupport { kUnknown, kNoCursorMotion, kUsable };

// Whether terminfo has an entry for the current TERM, and whether that entry can move the
// cursor (cup): without it every screen would be drawn blind. A failed newterm() would tell
// the first but leaves memory behind and has touched the terminal's state.
TermSupport terminfoSupport();

}  // namespace palvio::platform
