#include "console/error_notice.h"

namespace palvio::console {

void showErrorNotice(Console& console, std::string_view text) {
  openWindow(console, 27, 10, 54, 14, "ERRORE", platform::kBlack);
  console.screen.gotoXY(3, 2);
  console.screen.setTextColor(platform::kWhite | platform::kBlink);
  console.screen.cputs(text);
  flushKeyboard(console);
  readKey(console);
  closeWindow(console);
}

}  // namespace palvio::console
