/*
 * Fills in a dialog with the caller's columns and passes it to showNotice, whose default discards
 * keys typed ahead.
 */
#include "console/error_notice.h"

#include "console/dialog.h"

namespace palvio::console {

void showErrorNotice(Console& console, int left, int right,
                     std::initializer_list<std::string_view> lines) {
  showNotice(console,
             {.frame = {left, 10, right, 14, "ERRORE", platform::kBlack},
              .textColor = platform::kWhite | platform::kBlink},
             lines);
}

}  // namespace palvio::console
