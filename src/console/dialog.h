// The small windows that stop a screen to ask (S/N) or to tell something and wait for a key:
// one window, a few lines of text, one answer, and the screen put back as it was.
#pragma once

#include <initializer_list>
#include <string_view>

#include "console/window.h"
#include "console/yes_no_key.h"

namespace palvio::console {

// A dialog's window, and where and in what colour its lines are written. The colour goes on
// the window's background; every line starts at `column` of the inside, the first on `row`
// and each next one a row lower.
struct Dialog {
  WindowFrame frame;
  int textColor = platform::kWhite;
  int column = 3;
  int row = 2;
};

// Writes `lines` into the dialog's window, which must be the window open on top: for a
// question whose window stays open while its answer is carried out.
void writeDialogLines(Console& console, const Dialog& dialog,
                      std::initializer_list<std::string_view> lines);

// Opens the dialog, writes `lines`, reads the answer as readYesNo does and closes the window.
Answer ask(Console& console, const Dialog& dialog, std::initializer_list<std::string_view> lines,
           bool escapeAccepted);

// Opens the dialog, writes `lines`, waits for any one key and closes the window. Keys typed
// before the notice appeared are discarded first unless `discardTypedKeys` is false.
void showNotice(Console& console, const Dialog& dialog,
                std::initializer_list<std::string_view> lines, bool discardTypedKeys = true);

// The two-line "ATTENZIONE" question (columns 25-56, rows 10-15): white at column 4 of the
// inside's rows 2 and 3.
Dialog twoLineQuestion(int background);

// "ATTENDERE PREGO" blinking in the window "ELABORAZIONE", left on screen while the program
// works and closed with its scope. The caller shows the screen (no key is read meanwhile).
class PleaseWaitNotice {
 public:
  explicit PleaseWaitNotice(Console& console);
  void close() { window_.close(); }

 private:
  Window window_;
};

}  // namespace palvio::console
