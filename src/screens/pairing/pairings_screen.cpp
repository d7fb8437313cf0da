#include "screens/pairing/pairings_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/help.h"
#include "console/key_line.h"
#include "console/printer_rule.h"
#include "core/slot_text.h"
#include "pairing/pairing_lines.h"
#include "pairing/pairings_printout.h"
#include "platform/keys.h"

namespace palvio::screens {

namespace {

namespace keys = platform::keys;

// A name's visible part: byte 29 of a slot is its padding space (or NUL). Padding to this
// width overwrites a longer name left by the page before, and white's name, starting at
// column 46, then ends one column short of the window's edge: writing the last cell of the
// bottom row (the third board of a full team page) would scroll the window.
constexpr std::size_t kShownNameLength = 29;

std::string shownName(const core::TournamentState& state, int slot) {
  std::string name(core::rosterSlotText(state, slot).substr(0, kShownNameLength));
  name.resize(kShownNameLength, ' ');
  return name;
}

void drawLine(platform::Screen& screen, const core::TournamentState& state,
              const pairing::Pair& line, int row) {
  screen.gotoXY(2, row);
  screen.cputs(shownName(state, line.black));
  screen.gotoXY(35, row);
  screen.cputs("Versus");
  screen.gotoXY(46, row);
  screen.cputs(shownName(state, line.white));
}

struct Page {
  int pairsPerPage;
  int rowsPerPair;
  int linesPerPair;
};

Page pageOf(const core::TournamentState& state) {
  if (state.teamMode == core::TeamMode::kTeams)
    return {kTeamPairsPerPage, 4, pairing::linesPerPair(state)};
  return {kPairsPerPage, 2, pairing::linesPerPair(state)};
}

// Returns the number of pairs drawn.
int drawPage(platform::Screen& screen, const core::TournamentState& state,
             const std::vector<pairing::Pair>& lines, const Page& page, int top, int pairs) {
  screen.setAttribute(platform::makeAttr(platform::kYellow, platform::kBlue));
  const int shown = std::min(page.pairsPerPage, pairs - top);
  for (int i = 0; i < shown; ++i)
    for (int board = 0; board < page.linesPerPair; ++board)
      drawLine(screen, state,
               lines[static_cast<std::size_t>((top + i) * page.linesPerPair + board)],
               2 + page.rowsPerPair * i + board);
  return shown;
}

// Row 25 is written through the whole screen; the list's text window comes back after it.
class KeptTextWindow {
 public:
  explicit KeptTextWindow(platform::Screen& screen)
      : screen_(screen),
        left_(screen.windowLeft()),
        top_(screen.windowTop()),
        right_(screen.windowRight()),
        bottom_(screen.windowBottom()) {}
  ~KeptTextWindow() { screen_.setWindow(left_, top_, right_, bottom_); }
  KeptTextWindow(const KeptTextWindow&) = delete;
  KeptTextWindow& operator=(const KeptTextWindow&) = delete;

 private:
  platform::Screen& screen_;
  int left_, top_, right_, bottom_;
};

void drawCommandKeys(platform::Screen& screen, const PairingListCommands& commands) {
  const KeptTextWindow kept(screen);
  if (commands.editForbidden) console::putKeyHint(screen, 45, "V ", 47, "- Incontri Vietati");
  if (commands.changePairs) console::putKeyHint(screen, 66, "C ", 68, "- Cambio");
}

}  // namespace

void drawPairingsKeyLine(platform::Screen& screen) {
  // Padded to 60 characters over whatever the line held before.
  console::putKeyHint(screen, 17, "S ", 19,
                      "- Stampa Accoppiamenti                                      ");
}

namespace {

// The forbidden pairs' screen wrote its own row 25.
void redrawKeyLine(platform::Screen& screen, const PairingListCommands& commands) {
  {
    const KeptTextWindow kept(screen);
    console::putExitKeyHint(screen);
    drawPairingsKeyLine(screen);
  }
  drawCommandKeys(screen, commands);
}

}  // namespace

void showPairings(console::Console& console, const core::TournamentState& state,
                  platform::PrinterPort& printer, const PairingListCommands& commands) {
  drawCommandKeys(console.screen, commands);
  std::vector<pairing::Pair> lines = pairing::pairingLines(state);
  const Page page = pageOf(state);
  const int pairs = pairing::pairCount(state);
  int top = 0;
  for (;;) {
    const int shown = drawPage(console.screen, state, lines, page, top, pairs);
    const platform::Key key = console::readKey(console);
    if (key == keys::kF1) {
      console::showHelp(console, kPairingsHelpContext, state.teamMode == core::TeamMode::kTeams);
    } else if (key == keys::kDown) {
      if (top + shown < pairs) ++top;
    } else if (key == keys::kUp) {
      if (top > 0) --top;
    } else if (key == keys::kEsc) {
      return;
    } else if (console::isLetterKey(key, 'S')) {
      console::printOrComplain(console, printer, pairing::pairingsPrintout(state));
    } else if (commands.editForbidden && console::isLetterKey(key, 'V')) {
      commands.editForbidden();
      redrawKeyLine(console.screen, commands);
    } else if (commands.changePairs && console::isLetterKey(key, 'C')) {
      commands.changePairs();
      lines = pairing::pairingLines(state);
    }
  }
}

}  // namespace palvio::screens
