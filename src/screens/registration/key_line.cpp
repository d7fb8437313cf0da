/*
 * Writes the key hints at fixed columns, the list's hints beside those already drawn for the name.
 */
#include "screens/registration/key_line.h"

#include "console/key_line.h"

namespace palvio::screens {

using console::putKeyHint;
using console::putKeyLineText;
using platform::Screen;

void drawNameKeys(Screen& screen) {
  putKeyHint(screen, 17, "RETURN ", 24, "- Conferma ");
}

void drawListKeys(Screen& screen, bool seeding) {
  if (seeding) putKeyHint(screen, 2, "^R ", 5, "- Rating ");
  // The padding reaches column 63, so PgUp at 62 must be written afterwards.
  putKeyHint(screen, 37, "INS ", 41, "- Nome da DataBase     ");
  putKeyLineText(screen, 62, "PgUp  ", platform::kRed);
  putKeyLineText(screen, 68, "PgDn       ", platform::kRed);
}

}  // namespace palvio::screens
