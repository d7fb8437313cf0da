// The main menu: the hub of an interactive run. It lists the seven functions of the program,
// dims those the tournament's state does not allow, shows the current round, calls the screen
// of the chosen function and moves the current round back and forth through the rounds played.
#pragma once

#include "session/session.h"

namespace palvio::session {

inline constexpr int kMenuItems = 7;

// Opens the menu window over the title screen and loops on the keys until the director
// confirms leaving ("Uscire ? (S/N)"); the menu window is closed on return.
void mainMenu(Session& session);

}  // namespace palvio::session
