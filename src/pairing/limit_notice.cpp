/*
 * Shows a blinking error window that names the limit reached and stays open until a key is read.
 */
#include "pairing/limit_notice.h"

namespace palvio::pairing {

namespace {

const char* limitText(Limit limit) {
  switch (limit) {
    case Limit::kCycles:
      return "Limite di 49 cicli!!";
    case Limit::kWithdrawals:
      return "Limite di 99 ritiri!!";
    // Leaves the switch for the return below, which so serves any value without a case too.
    case Limit::kRounds:
      break;
  }
  return "Limite di 999 turni!!";
}

}  // namespace

void showLimitNotice(console::Console& console, Limit limit) {
  console::openWindow(console, 27, 10, 54, 14, "ERRORE", platform::kBlack);
  console.screen.gotoXY(3, 2);
  console.screen.setTextColor(platform::kWhite | platform::kBlink);
  console.screen.cputs(limitText(limit));
  // Keys typed earlier would otherwise close the notice before it is seen.
  console::flushKeyboard(console);
  console::readKey(console);
  console::closeWindow(console);
}

}  // namespace palvio::pairing
