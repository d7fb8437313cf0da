/*
 * Lets the director choose an entrant to withdraw, bring back or mark absent, with at most one
 * recorded action per visit. The loop draws, reads a key and routes it by what the pairing
 * functions allow for the cursor's entrant; a key that is not allowed only redraws. Nothing is
 * stored here: the WithdrawalSaves callbacks do that, and the loop ends when one answers true,
 * while false leaves the selection open.
 */
#include "screens/pairing/withdrawal_screen.h"

#include "console/dialog.h"
#include "console/help.h"
#include "console/key_line.h"
#include "console/limit_notice.h"
#include "core/slot_text.h"
#include "pairing/withdrawal_record.h"
#include "platform/keys.h"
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

// Builds the whole return only to learn whether one exists; the result is dropped, and bringBack
// does the recording later.
bool canComeBack(const core::TournamentState& state, int entrant) {
  return pairing::withReturn(state, entrant).has_value();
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

console::Answer confirmSelection(console::Console& console, const char* question,
                                 const char* first = "Il Giocatore Selezionato") {
  return console::ask(console, console::twoLineQuestion(platform::kBlack), {first, question},
                      /*escapeAccepted=*/true);
}

// The two questions of an absence; true when it was recorded.
bool askAbsence(console::Console& console, const WithdrawalSaves& saves, int entrant) {
  if (confirmSelection(console, "salta il turno ? (S/N)") != console::Answer::kYes) return false;
  // N here still goes on to record the absence, without the points; only ESC gives it up.
  const console::Answer points =
      confirmSelection(console, "della patta ? (S/N)", "Turno saltato con i punti");
  if (points == console::Answer::kEscape) return false;
  return saves.markAbsent(entrant, points == console::Answer::kYes);
}

}  // namespace

void withdrawEntrant(console::Console& console, const core::TournamentState& state,
                     const WithdrawalSaves& saves) {
  Screen& screen = console.screen;
  // Row 25 lies outside the window opened next, so the hint has to be written before that window
  // takes over the coordinates.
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
    } else if (console::isLetterKey(key, 'A') && selection.line() < n &&
               pairing::mayBeAbsent(state, selection.line())) {
      if (!pairing::withdrawalFits(state, selection.line())) {
        console::showLimitNotice(console, console::Limit::kWithdrawals);
        continue;
      }
      // ESC in either question gives false and stays on the list, unlike the ENTER questions
      // below, where it leaves the screen.
      if (askAbsence(console, saves, selection.line())) break;
    } else if (key == keys::kEnter && selection.line() < n &&
               canComeBack(state, selection.line())) {
      // This branch stands before the withdrawal, so an entrant who can return is offered that
      // first. N or a failed save falls through to the next turn of the loop.
      const console::Answer answer = confirmSelection(console, "rientra in gioco ? (S/N)");
      if (answer == console::Answer::kEscape) break;
      if (answer == console::Answer::kYes && saves.bringBack(selection.line())) break;
    } else if (key == keys::kEnter && selection.line() < n &&
               pairing::mayWithdraw(state, selection.line())) {
      if (!pairing::withdrawalFits(state, selection.line())) {
        console::showLimitNotice(console, console::Limit::kWithdrawals);
        continue;
      }
      // The space after \x8A ends the escape: with the "e" directly behind it, that letter would
      // be read as another hex digit.
      const console::Answer answer = confirmSelection(console, "\x8A esatto ? (S/N)");
      if (answer == console::Answer::kEscape) break;
      if (answer == console::Answer::kYes && saves.withdraw(selection.line())) break;
    }
  }
}

}  // namespace palvio::screens
