// The bottom line of the entry screen: the keys it answers to, each in red on light grey
// followed by its meaning in black, written over the menu's line.
#pragma once

#include "platform/screen.h"

namespace palvio::screens {

// "RETURN - Conferma" (columns 17 and 24 of row 25).
void drawNameKeys(platform::Screen& screen);
// Adds "INS - Nome da DataBase", "PgUp" and "PgDn" (columns 37, 41, 62 and 68), and, while
// the list may be seeded, "^R - Rating" over the menu's "ESC - Uscita" (columns 2 and 5).
// Each leaves the text window on the whole screen.
void drawListKeys(platform::Screen& screen, bool seeding);

}  // namespace palvio::screens
