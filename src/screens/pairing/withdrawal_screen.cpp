#include "screens/pairing/withdrawal_screen.h"

#include "console/dialog.h"
#include "console/help.h"
#include "console/key_line.h"
#include "core/slot_text.h"
#include "pairing/withdrawal_record.h"
#include "platform/keys.h"
#include "screens/pairing/limit_notice.h"
#include "screens/pairing/list_selection.h"

namespace palvio::screens {

namespace {

using platform::makeAttr;
using platform::Screen;
namespace keys = platform::keys;

void drawStatusLine(Screen& screen) {
  // As wide as the menu's "- Seleziona     ", so that no letter of it is left behind.
  console::putKeyHint(screen, 17, "RETURN ", 24, "- Conferma      ");
}

void drawRow(Screen& screen, const core::TournamentState& state, int entrant, int row,
             bool selected) {
  screen.setAttribute(makeAttr(platform::kYellow, selected ? platform::kGreen : platform::kBlue));
  screen.gotoXY(1, row + 1);
  screen.cprintf("%3d: ", entrant + 1);
  screen.cputs(core::rosterSlotText(state, entrant));
}

void drawList(Screen& screen, const core::TournamentState& state, const ListSelection& selection) {
  const int n = core::tableEntrantCount(state);
  for (int row = 0; row < kWithdrawalRows && selection.top + row < n; ++row)
    drawRow(screen, state, selection.top + row, row, row == selection.cur);
}

console::Answer confirmSelection(console::Console& console) {
  return console::ask(console, console::twoLineQuestion(platform::kBlack),
                      {"Il Giocatore Selezionato", "\x8A esatto ? (S/N)"}, /*escapeAccepted=*/true);
}

}  // namespace

void withdrawEntrant(console::Console& console, const core::TournamentState& state,
                     const std::function<bool(int entrant)>& withdraw) {
  Screen& screen = console.screen;
  drawStatusLine(screen);
  const console::Window window(console, {10, 5, 70, 23, "Selezione Ritirato", platform::kBlue});
  const int n = core::tableEntrantCount(state);
  ListSelection selection;
  for (;;) {
    drawList(screen, state, selection);
    const platform::Key key = console::readKey(console);
    if (key == keys::kF1) {
      console::showHelp(console, kWithdrawalHelpContext, state.teamMode == core::TeamMode::kTeams);
    } else if (key == keys::kDown) {
      selection.down(n, kWithdrawalRows);
    } else if (key == keys::kUp) {
      selection.up();
    } else if (key == keys::kEsc) {
      break;
    } else if (key == keys::kEnter && selection.line() < n &&
               !pairing::isListed(state.withdrawals, selection.line())) {
      if (!pairing::withdrawalFits(state, selection.line())) {
        showLimitNotice(console, Limit::kWithdrawals);
        continue;
      }
      const console::Answer answer = confirmSelection(console);
      if (answer == console::Answer::kEscape) break;
      if (answer == console::Answer::kYes && withdraw(selection.line())) break;
    }
  }
}

}  // namespace palvio::screens
