#include "console/error_notice.h"

namespace palvio::console {

void showErrorNotice(Console& console, int left, int right,
                     std::initializer_list<std::string_view> lines) {
  openWindow(console, left, 10, right, 14, "ERRORE", platform::kBlack);
  console.screen.setTextColor(platform::kWhite | platform::kBlink);
  int row = 2;
  for (std::string_view line : lines) {
    console.screen.gotoXY(3, row++);
    console.screen.cputs(line);
  }
  flushKeyboard(console);
  readKey(console);
  closeWindow(console);
}

}  // namespace palvio::console
