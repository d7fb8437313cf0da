/*
 * Runs the main menu as a loop over a fixed table of items, each pairing a test on the tournament
 * state with the screen it opens. Every turn redraws the key line, the round and the items, then
 * waits for one key. The tests both dim an item when it is drawn and block it when Enter is
 * pressed, so what the director sees and what works agree. Actions change the shared session state
 * and hand nothing back to the loop, which relies on the next redraw to pick up their effects.
 * Control leaves only through a confirmed ESC.
 */
#include "session/main_menu.h"

#include <array>
#include <string_view>
#include <utility>

#include "console/dialog.h"
#include "console/help.h"
#include "console/key_line.h"
#include "platform/keys.h"
#include "screens/standings/standings_screen.h"
#include "session/entrants.h"
#include "session/load_tournament.h"
#include "session/pair_next_round.h"
#include "session/result_entry.h"
#include "session/site_refresh.h"
#include "session/tournament_update.h"
#include "session/unreadable_round.h"
#include "session/withdrawal.h"

namespace palvio::session {

namespace {

using platform::makeAttr;
using platform::Screen;
namespace keys = platform::keys;

constexpr int kMenuHelpContext = 1;

// Before round 1, or between rounds: the last round on file shown with its results confirmed,
// where a Swiss takes late entrants (a round robin, whose table is fixed, only corrections).
bool beforeOrBetweenRounds(const core::TournamentState& s) {
  // Round 0 passes whatever resultsComplete says, because loading resets that flag to 0 before any
  // round is settled.
  return s.currentRound == 0 || (s.currentRound == s.lastRound && s.resultsComplete == 1);
}
// A pairing declined after an impossible round keeps this false even with all results in; stepping
// to another round clears that flag.
bool whenRoundCompleteAndReadable(const core::TournamentState& s) {
  return s.resultsComplete == 1 && !s.pairingDeclined && !pairingHeldBack(s);
}
bool whileRoundShown(const core::TournamentState& s) {
  return s.currentRound != 0;
}
bool always(const core::TournamentState&) {
  return true;
}
bool whileLaterRound(const core::TournamentState& s) {
  return s.currentRound < s.lastRound;
}
// Only on the last round: a withdrawal takes effect from the round after the one shown (from
// the one shown while its results are not in), so at an earlier round it would drop the
// player's later results while the rounds between still count.
bool forSwissWithdrawal(const core::TournamentState& s) {
  return s.currentRound != 0 && s.currentRound == s.lastRound && !s.pairingDeclined &&
         s.teamMode == core::TeamMode::kIndividual &&
         s.roundRobinMode == core::RoundRobinMode::kSwiss;
}

// The step returns 0 or the number of the round that could not be read; in the second case the
// state is unchanged, so the notice is all that is needed.
void stepBack(Session& session) {
  if (const int unreadable = stepToPreviousRound(session.state))
    showUnreadableFileNotice(session.console, unreadable);
}
void stepForward(Session& session) {
  if (const int unreadable = stepToNextRound(session.state))
    showUnreadableFileNotice(session.console, unreadable);
}
void pairNext(Session& session) {
  session::pairNextRound(session.console, session.state, session.files, session.printer,
                         session.clock, session.site);
}
void withdraw(Session& session) {
  withdrawEntrant(session.console, session.state, session.files);
}
// The site is refreshed only when entry reports the results confirmed; leaving the screen
// otherwise publishes nothing.
void enterRoundResults(Session& session) {
  const bool confirmed =
      session.state.teamMode == core::TeamMode::kTeams
          ? session::enterTeamResults(session.console, session.state, session.files,
                                      session.printer)
          : session::enterResults(session.console, session.state, session.files, session.printer);
  if (confirmed) refreshPublishedSite(session);
}
void enterEntrants(Session& session) {
  // The qualified name reaches the function outside this unnamed namespace. The parameter called
  // session does not get in the way, as a name before :: is looked up only among namespaces and
  // types.
  session::enterEntrants(session.console, session.state, session.files, session.lookup);
}
void viewStandings(Session& session) {
  screens::showStandings(session.console, session.state, session.printer);
}

struct MenuItem {
  std::string_view text;
  std::string_view teamText;  // empty when the text is the same in team mode
  // Row on the whole screen, not within the menu window.
  int row;
  bool (*available)(const core::TournamentState&);
  // Also serves as the item's identity: runMenu compares it with pairNext to recognise the pairing
  // item.
  void (*action)(Session&);  // the screen the item calls
};

// The order here is the order the arrow keys follow. Both function pointers must be set in every
// entry, since they are called without a null test.
constexpr std::array<MenuItem, kMenuItems> kItems = {{
    {"Inserimento Giocatori", "Inserimento Squadre", 10, beforeOrBetweenRounds, enterEntrants},
    {"Accoppiamenti", "", 12, whenRoundCompleteAndReadable, pairNext},
    {"Inserimento Risultati", "", 14, whileRoundShown, enterRoundResults},
    {"Visione classifica", "", 16, always, viewStandings},
    {"Turno precedente", "", 18, whileRoundShown, stepBack},
    {"Turno successivo", "", 20, whileLaterRound, stepForward},
    {"Ritiro Giocatori", "", 22, forSwissWithdrawal, withdraw},
}};

const MenuItem& menuItem(int index) {
  return kItems[static_cast<std::size_t>(index)];
}

std::string_view itemText(const core::TournamentState& state, int index) {
  const MenuItem& item = menuItem(index);
  return state.teamMode == core::TeamMode::kTeams && !item.teamText.empty() ? item.teamText
                                                                            : item.text;
}

void putText(Screen& screen, int column, int row, std::string_view text, std::uint8_t attr) {
  screen.gotoXY(column, row);
  screen.setAttribute(attr);
  screen.cputs(text);
}

// Centred between columns 12 and 68.
void drawItem(Session& session, int index, int foreground, int background) {
  const std::string_view text = itemText(session.state, index);
  const int length = static_cast<int>(text.size());
  // The halving rounds down, so an odd remainder shifts the text one column right. "Accoppiamenti"
  // has 13 letters: 69 - 13 - 43 / 2 = 35, so it fills columns 35 to 47.
  const int column = 69 - length - (56 - length) / 2;
  putText(session.console.screen, column, menuItem(index).row, text,
          makeAttr(foreground, background));
}

void drawItemState(Session& session, int index, bool selected) {
  // An unavailable item is only dimmed; the selection bar can still rest on it.
  const int foreground =
      menuItem(index).available(session.state) ? platform::kWhite : platform::kLightGray;
  drawItem(session, index, foreground, selected ? platform::kGreen : platform::kBlue);
}

void drawKeyLine(Screen& screen) {
  console::putKeyHint(screen, 17, "RETURN ", 24, "- Seleziona     ");
  console::putKeyHint(screen, 40, "F1 ", 43, "- Visualizza l'Help di ogni finestra");
}

void drawRound(Session& session) {
  Screen& screen = session.console.screen;
  screen.gotoXY(36, 7);
  screen.setAttribute(makeAttr(platform::kWhite, platform::kBlue));
  // The space after the number wipes the second digit left over when stepping back from round 10
  // to 9.
  screen.cprintf("TURNO : %d ", session.state.currentRound);
}

bool confirmLeaving(console::Console& console) {
  // Anything but a yes, ESC included, keeps the menu running.
  return console::ask(console,
                      {.frame = {29, 10, 52, 14, "USCITA", platform::kBlack},
                       .textColor = platform::kWhite | platform::kBlink,
                       .column = 5},
                      {"Uscire ? (S/N)"}, /*escapeAccepted=*/true) == console::Answer::kYes;
}

void wholeScreen(Screen& screen) {
  screen.setWindow(1, 1, Screen::kWidth, Screen::kHeight);
}

// The menu's window and its loop, until leaving is confirmed.
void runMenu(Session& session) {
  console::Console& console = session.console;
  Screen& screen = console.screen;
  const console::Window menuWindow(console, {12, 5, 68, 24, "Menu Principale", platform::kBlue});
  // Items and round number are placed by screen coordinates, so the text window must span the
  // screen before anything is drawn.
  wholeScreen(screen);

  int selected = 0;
  // Taken once before the loop, so the notice appears a single time, over a menu already drawn.
  bool unreadableToTell = session.state.unreadableRound() != 0;
  for (;;) {
    drawKeyLine(screen);
    drawRound(session);
    // Every turn shows each item as the state now allows it: a screen just left, or a step
    // to another round, may have changed what is available.
    for (int index = 0; index < kMenuItems; ++index)
      drawItemState(session, index, index == selected);
    if (std::exchange(unreadableToTell, false)) showUnreadableRoundNotice(console, session.state);

    const platform::Key key = console::readKey(console);
    if (key == keys::kF1) {
      console::showHelp(console, kMenuHelpContext,
                        session.state.teamMode == core::TeamMode::kTeams);
    } else if (key == keys::kUp) {
      // Adding kMenuItems first keeps the remainder from going negative: from item 0, (0 + 7 - 1)
      // % 7 gives 6, the last item.
      selected = (selected + kMenuItems - 1) % kMenuItems;
    } else if (key == keys::kDown) {
      selected = (selected + 1) % kMenuItems;
    } else if (key == keys::kEnter) {
      const MenuItem& item = menuItem(selected);
      // Tested again here because a dimmed item can be selected. Enter on one does nothing, except
      // that pairing held back by an unreadable round leads to another attempt at reading it.
      if (item.available(session.state))
        item.action(session);
      else if (item.action == pairNext && pairingHeldBack(session.state))
        readUnreadableRoundAgain(session);
    } else if (key == keys::kEsc && confirmLeaving(console)) {
      return;
    }
    // The screen or dialog just closed may have left its own text window and colour. Keys typed
    // ahead are dropped as well, so that they are not taken as menu commands.
    wholeScreen(screen);
    screen.setTextColor(platform::kWhite);
    console::flushKeyboard(console);
  }
}

}  // namespace

void mainMenu(Session& session) {
  wholeScreen(session.console.screen);
  runMenu(session);
  // Done after runMenu has returned and its window object is destroyed, so the caller gets the
  // full screen whatever closing the window restored.
  wholeScreen(session.console.screen);
}

}  // namespace palvio::session
