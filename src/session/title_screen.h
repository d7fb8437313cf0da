// The title screen an interactive run paints once, under the main menu: the title bar on
// row 1, the shaded background on rows 2-24 and the key line on row 25.
#pragma once

#include "console/console.h"

namespace palvio::session {

// Empties the window stack, clears the whole screen in black, hides the cursor and paints
// columns 1-79 of every row; column 80 stays as cleared.
void paintTitleScreen(console::Console& console);

}  // namespace palvio::session
