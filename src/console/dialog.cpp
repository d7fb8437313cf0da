/*
 * Builds the question, the notice and the please-wait window from one frame description and one
 * line writer. Each holds its Window as an object, so the screen comes back when that object's
 * scope ends, after the answer or key has been read. The please-wait window reads no key and lasts
 * as long as its owner keeps it.
 */
#include "console/dialog.h"

namespace palvio::console {

namespace {

// The inside is 22 columns wide (30-51): column 4 leaves 3 blanks before the 15 characters and 4
// after.
constexpr Dialog kPleaseWait{.frame = {29, 10, 52, 14, "ELABORAZIONE", platform::kBlack},
                             .textColor = platform::kWhite | platform::kBlink,
                             .column = 4};

}  // namespace

void writeDialogLines(Console& console, const Dialog& dialog,
                      std::initializer_list<std::string_view> lines) {
  platform::Screen& screen = console.screen;
  screen.setTextColor(dialog.textColor);
  int row = dialog.row;
  for (std::string_view line : lines) {
    screen.gotoXY(dialog.column, row++);
    screen.cputs(line);
  }
}

Answer ask(Console& console, const Dialog& dialog, std::initializer_list<std::string_view> lines,
           bool escapeAccepted) {
  const Window window(console, dialog.frame);
  writeDialogLines(console, dialog, lines);
  return readYesNo(console, escapeAccepted);
}

void showNotice(Console& console, const Dialog& dialog,
                std::initializer_list<std::string_view> lines, bool discardTypedKeys) {
  const Window window(console, dialog.frame);
  writeDialogLines(console, dialog, lines);
  if (discardTypedKeys) flushKeyboard(console);
  readKey(console);
}

Dialog twoLineQuestion(int background) {
  return {.frame = {25, 10, 56, 15, "ATTENZIONE", background}, .column = 4};
}

PleaseWaitNotice::PleaseWaitNotice(Console& console) : window_(console, kPleaseWait.frame) {
  writeDialogLines(console, kPleaseWait, {"ATTENDERE PREGO"});
}

}  // namespace palvio::console
