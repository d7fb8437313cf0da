#include "console/yes_no_key.h"

#include "platform/keys.h"

namespace palvio::console {

Answer readYesNo(Console& console, bool escapeAccepted) {
  for (;;) {
    const platform::Key key = readKey(console);
    if (key.extended) continue;
    if (escapeAccepted && key == platform::keys::kEsc) return Answer::kEscape;
    const int letter = upcaseKey(key.code);
    if (letter == 'S') return Answer::kYes;
    if (letter == 'N') return Answer::kNo;
  }
}

Answer askTwoLineQuestion(Console& console, std::string_view first, std::string_view second) {
  openWindow(console, 25, 10, 56, 15, "ATTENZIONE", platform::kBlack);
  console.screen.setTextColor(platform::kWhite);
  console.screen.gotoXY(4, 2);
  console.screen.cputs(first);
  console.screen.gotoXY(4, 3);
  console.screen.cputs(second);
  const Answer answer = readYesNo(console, /*escapeAccepted=*/true);
  closeWindow(console);
  return answer;
}

}  // namespace palvio::console
