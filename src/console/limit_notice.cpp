/*
 * Turns a Limit into its fixed message and shows it in the shared error window.
 */
#include "console/limit_notice.h"

#include "console/error_notice.h"

namespace palvio::console {

namespace {

const char* limitText(Limit limit) {
  switch (limit) {
    case Limit::kCycles:
      return "Limite di 49 cicli!!";
    case Limit::kWithdrawals:
      return "Limite di 99 ritiri!!";
    case Limit::kRounds:
      // Leaves the switch for the last return, which thereby covers every remaining value.
      break;
  }
  return "Limite di 999 turni!!";
}

}  // namespace

void showLimitNotice(Console& console, Limit limit) {
  showErrorNotice(console, 27, 54, {limitText(limit)});
}

}  // namespace palvio::console
