#include "screens/standings/standings_screen.h"

#include <algorithm>
#include <string_view>

#include "console/help.h"
#include "console/key_line.h"
#include "console/printer_rule.h"
#include "console/window.h"
#include "platform/keys.h"
#include "standings/cell_text.h"
#include "standings/roster_names.h"
#include "standings/standings_printout.h"
#include "text/text_line.h"

namespace palvio::screens {

namespace {

using platform::Screen;
namespace keys = platform::keys;

constexpr int kFirstLineRow = 3;
constexpr int kNameColumn = 7;  // after "%3d°  "
constexpr std::size_t kShownNameLength = 28;

// The inner columns of the number columns, by tournament kind.
struct Columns {
  std::string_view header;
  int points;
  int sonnebornBerger;  // 0: not shown
  int buchholz;
  int lowestOpponent;
  int discs;
};

constexpr Columns kRoundRobinColumns = {
    "Pos  Nome Giocatore               Punti  SBorn  Buholz  Sc.Buholz  Pedine",
    35,
    43,
    50,
    60,
    68};
constexpr Columns kSwissColumns = {
    "Pos  Nome Giocatore               Punti    Buholz    Sc. Buholz    Pedine", 35, 0, 45, 57, 68};

const Columns& columnsOf(const core::TournamentState& state) {
  return state.roundRobinMode != core::RoundRobinMode::kSwiss ? kRoundRobinColumns : kSwissColumns;
}

void putNumber(Screen& screen, int column, int row, int value) {
  screen.gotoXY(column, row);
  screen.cprintf("%4d ", value);
}

void drawLine(Screen& screen, const core::TournamentState& state, const Columns& columns,
              int position, int row) {
  const core::StandingsEntry& entry = state.ranking[static_cast<std::size_t>(position)];
  screen.gotoXY(1, row);
  screen.cprintf("%3d\xF8  ", position + 1);
  standings::putCells(screen, kNameColumn, row,
                      text::padOrCut(standings::entrantName(state, entry.entrant, kShownNameLength),
                                     kShownNameLength));
  putNumber(screen, columns.points, row, entry.points);
  if (columns.sonnebornBerger != 0)
    putNumber(screen, columns.sonnebornBerger, row, entry.sonnebornBerger);
  putNumber(screen, columns.buchholz, row, entry.buchholz);
  putNumber(screen, columns.lowestOpponent, row, entry.lowestOpponentPoints);
  screen.gotoXY(columns.discs, row);
  screen.cprintf("%+5d ", entry.discBalance);
}

// Returns the number of lines drawn.
int drawPage(Screen& screen, const core::TournamentState& state, int firstShown) {
  const Columns& columns = columnsOf(state);
  const int shown =
      std::clamp(core::tableEntrantCount(state) - firstShown, 0, kStandingsLinesPerPage);
  screen.setAttribute(platform::makeAttr(platform::kYellow, platform::kBlue));
  for (int line = 0; line < shown; ++line)
    drawLine(screen, state, columns, firstShown + line, kFirstLineRow + line);
  return shown;
}

void drawKeyLine(Screen& screen) {
  console::putKeyHint(screen, 17, "S ", 19, "- Stampa Classifica");
}

}  // namespace

void showStandings(console::Console& console, const core::TournamentState& state,
                   platform::PrinterPort& printer) {
  Screen& screen = console.screen;
  console::setCursorVisible(console, false);
  drawKeyLine(screen);
  const console::Window window(console, {2, 2, 78, 24, "CLASSIFICA", platform::kBlue});
  screen.gotoXY(2, 1);
  screen.cputs(columnsOf(state).header);

  int firstShown = 0;
  for (;;) {
    const int shown = drawPage(screen, state, firstShown);
    const platform::Key key = console::readKey(console);
    if (key == keys::kDown) {
      if (firstShown + shown < core::tableEntrantCount(state)) ++firstShown;
    } else if (key == keys::kUp) {
      if (firstShown > 0) --firstShown;
    } else if (key == keys::kF1) {
      console::showHelp(console, kStandingsHelpContext, state.teamMode == core::TeamMode::kTeams);
    } else if (key == keys::kEsc) {
      return;
    } else if (!key.extended && console::upcaseKey(key.code) == 'S') {
      console::printOrComplain(console, printer, standings::standingsPrintout(state));
    }
  }
}

}  // namespace palvio::screens
