/*
 * Draws the ranking as a scrolling table and runs its key loop. The criteria chosen for the
 * round-robin mode decide which columns appear and how they are spaced, and the heading and the
 * rows both take their layout from one table, so the two have to change together. The loop keeps
 * only the index of the first entrant shown; each pass redraws the page from the state, waits for
 * a key and moves that index, prints, shows help or returns.
 */
#include "screens/standings/standings_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/help.h"
#include "console/key_line.h"
#include "console/printer_rule.h"
#include "console/window.h"
#include "platform/keys.h"
#include "standings/cell_text.h"
#include "standings/roster_names.h"
#include "standings/standings_printout.h"
#include "standings/tie_breaks.h"
#include "text/text_line.h"

namespace palvio::screens {

namespace {

using standings::ColumnLayout;
using standings::ColumnSpacing;
using standings::CriterionId;
using standings::RankingCriteria;
using standings::rankingCriteria;
using standings::RankingCriterion;

using platform::Screen;
namespace keys = platform::keys;

// Inner row 1 holds the heading and row 2 stays blank; the 19 lines of a full page then fill rows
// 3 to 21.
constexpr int kFirstLineRow = 3;
constexpr int kNameColumn = 7;  // after "%3d°  "
constexpr std::size_t kShownNameLength = 28;

// Where a column goes: the spaces before its header on the heading line and the inner column
// its number is drawn at.
struct ScreenColumn {
  CriterionId criterion;
  int headerGap;
  int column;
};

constexpr std::array<ScreenColumn, 5> kCloseColumns = {{{CriterionId::kPoints, 0, 35},
                                                        {CriterionId::kSonnebornBerger, 2, 43},
                                                        {CriterionId::kBuchholz, 2, 50},
                                                        {CriterionId::kLowestOpponent, 2, 60},
                                                        {CriterionId::kDiscBalance, 2, 68}}};
// Points and disc balance stand where the close layout has them, and the columns between spread
// out. There is no entry for Sonneborn-Berger, so criteria that include it need the close spacing.
constexpr std::array<ScreenColumn, 4> kWideColumns = {{{CriterionId::kPoints, 0, 35},
                                                       {CriterionId::kBuchholz, 4, 45},
                                                       {CriterionId::kLowestOpponent, 4, 57},
                                                       {CriterionId::kDiscBalance, 4, 68}}};

constexpr ColumnLayout<ScreenColumn> kLayout = {kWideColumns, kCloseColumns};

// Headers are placed by running length, each gap counted from the end of the header before, while
// the numbers below stand at fixed columns. A header text of another length therefore shifts every
// later header but no number.
std::string headerLine(const RankingCriteria& criteria) {
  const ColumnSpacing spacing = columnSpacing(criteria);
  std::string line = "Pos  Nome Giocatore               ";
  for (const RankingCriterion* criterion : criteria) {
    line.append(static_cast<std::size_t>(kLayout.of(*criterion, spacing).headerGap), ' ');
    line += headerIn(*criterion, spacing);
  }
  return line;
}

// `position` counts from 0 over the whole ranking, so position 0 prints as 1. The name is padded
// to its full 28 cells so that a short one wipes out a longer one left there before scrolling.
void drawLine(Screen& screen, const core::TournamentState& state, const RankingCriteria& criteria,
              int position, int row) {
  const core::StandingsEntry& entry = state.ranking[static_cast<std::size_t>(position)];
  screen.gotoXY(1, row);
  screen.cprintf("%3d\xF8  ", position + 1);
  standings::putCells(screen, kNameColumn, row,
                      text::padOrCut(standings::entrantName(state, entry.entrant, kShownNameLength),
                                     kShownNameLength));
  const ColumnSpacing spacing = columnSpacing(criteria);
  for (const RankingCriterion* criterion : criteria) {
    screen.gotoXY(kLayout.of(*criterion, spacing).column, row);
    // `value` is a pointer to a member of the entry, so one loop prints every criterion. With the
    // sign flag 5 prints as +5 and zero as +0.
    if (criterion->showsSign)
      screen.cprintf("%+*d ", criterion->width, entry.*criterion->value);
    else
      screen.cprintf("%*d ", criterion->width, entry.*criterion->value);
  }
}

// Returns the number of lines drawn.
int drawPage(Screen& screen, const core::TournamentState& state, int firstShown) {
  const RankingCriteria criteria = rankingCriteria(state.roundRobinMode);
  // With 25 entrants, firstShown 0 and 6 both give 19 lines; with 12 entrants the page has 12, and
  // an empty ranking gives 0.
  const int shown =
      std::clamp(core::tableEntrantCount(state) - firstShown, 0, kStandingsLinesPerPage);
  screen.setAttribute(platform::makeAttr(platform::kYellow, platform::kBlue));
  for (int line = 0; line < shown; ++line)
    drawLine(screen, state, criteria, firstShown + line, kFirstLineRow + line);
  return shown;
}

void drawKeyLine(Screen& screen) {
  // "S " takes columns 17 and 18, so its text starts at 19.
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
  screen.cputs(headerLine(rankingCriteria(state.roundRobinMode)));

  int firstShown = 0;
  for (;;) {
    const int shown = drawPage(screen, state, firstShown);
    const platform::Key key = console::readKey(console);
    if (key == keys::kDown) {
      // Stops once the last entrant is on the page: with 25 entrants firstShown ends at 6. A
      // scrolled page is thus always full, and no row of an earlier page is left uncovered.
      if (firstShown + shown < core::tableEntrantCount(state)) ++firstShown;
    } else if (key == keys::kUp) {
      if (firstShown > 0) --firstShown;
    } else if (key == keys::kF1) {
      console::showHelp(console, kStandingsHelpContext, state.teamMode == core::TeamMode::kTeams);
    } else if (key == keys::kEsc) {
      return;
    } else if (console::isLetterKey(key, 'S')) {
      console::printOrComplain(console, printer, standings::standingsPrintout(state));
    }
  }
}

}  // namespace palvio::screens
