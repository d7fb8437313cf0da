/*
 * Shows the entrants in a scrolling window and hands back the number of the one picked, counted
 * from 0, or nothing on ESC. The loop redraws the visible rows, waits for a key and lets
 * ListSelection move the cursor; a key without a meaning here just causes a redraw. The state is
 * read and left unchanged.
 */
#include "screens/pairing/entrant_chooser.h"

#include <string>

#include "console/window.h"
#include "core/slot_text.h"
#include "platform/keys.h"
#include "screens/pairing/list_selection.h"

namespace palvio::screens {

namespace {

using platform::makeAttr;
using platform::Screen;
namespace keys = platform::keys;

constexpr int kChooserRows = 17;
constexpr std::size_t kNameWidth = 30;

std::string padded(std::string_view text, std::size_t width) {
  std::string line(text.substr(0, width));
  // Spaces fill the cell so that a shorter name wipes a longer one drawn there before scrolling.
  line.resize(width, ' ');
  return line;
}

}  // namespace

std::optional<int> chooseEntrant(console::Console& console, const core::TournamentState& state,
                                 const char* title) {
  Screen& screen = console.screen;
  const console::Window window(console, {10, 5, 70, 23, title, platform::kBlue});
  const int n = core::tableEntrantCount(state);
  ListSelection selection;
  for (;;) {
    for (int row = 0; row < kChooserRows && selection.top + row < n; ++row) {
      const int entrant = selection.top + row;
      screen.setAttribute(
          makeAttr(platform::kYellow, row == selection.cur ? platform::kGreen : platform::kBlue));
      screen.gotoXY(1, row + 1);
      screen.cprintf("%3d: ", entrant + 1);
      screen.cputs(padded(
          core::slotText(state.roster[static_cast<std::size_t>(core::firstSlotOf(state, entrant))]),
          kNameWidth));
    }
    const platform::Key key = console::readKey(console);
    if (key == keys::kDown) {
      selection.down(n, kChooserRows);
    } else if (key == keys::kUp) {
      selection.up();
    } else if (key == keys::kEsc) {
      return std::nullopt;
    } else if ((key == keys::kEnter || key == keys::kIns) && selection.line() < n) {
      // An empty list never gets here: line() is 0, which is not below n = 0, so ESC is the way
      // out.
      return selection.line();
    }
  }
}

}  // namespace palvio::screens
