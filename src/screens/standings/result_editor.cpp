/*
 * Lets the director type the scores of the round straight into state.pairings, a page of games at
 * a time. The loop in editScores redraws the page, reads one key and applies it, so helpers only
 * change the Editing position or the records and leave the drawing to the next pass. Typed scores
 * are handed to keepTyped as soon as a disc field is complete, or when another key interrupts it.
 * ENTER alone checks the games, and ends the screen only when none fails; ESC ends it without a
 * check.
 */
#include "screens/standings/result_editor.h"

#include <optional>

#include "console/dialog.h"
#include "console/help.h"
#include "console/key_line.h"
#include "core/slot_text.h"
#include "platform/keys.h"
#include "standings/bye_games.h"
#include "standings/cell_text.h"
#include "standings/roster_names.h"
#include "standings/score_field.h"
#include "standings/scored_games.h"
#include "text/text_line.h"

namespace palvio::screens {

namespace {

using platform::Screen;
namespace keys = platform::keys;

constexpr int kBlackNameColumn = 2;
constexpr int kFieldColumn = 35;
constexpr int kWhiteNameColumn = 46;
// A typed name prints as 30 characters; padding to them overwrites whatever the line showed.
constexpr std::size_t kShownNameLength = 30;
constexpr int kLastPosition = 5;

// The game being edited is always pageTop + cursorRow, an index into state.pairings. In an empty
// range it equals games.end and names no game, so code that writes a record tests it against the
// end first.
struct Editing {
  standings::GameRange games;
  int pageTop = 0;
  int cursorRow = 0;
  int cursorPos = 0;
  bool error = false;

  int game() const { return pageTop + cursorRow; }
};

int lineRow(int line) {
  return 2 + 2 * line;
}

// Draws only the lines that have a game and leaves the rest of the window as it was; whoever makes
// the page shorter must clear it first.
void drawPage(Screen& screen, const core::TournamentState& state, const Editing& editing) {
  screen.setAttribute(platform::makeAttr(platform::kYellow, platform::kBlue));
  for (int line = 0; line < kGamesPerPage && editing.pageTop + line < editing.games.end; ++line) {
    const core::PairingRecord& game =
        state.pairings[static_cast<std::size_t>(editing.pageTop + line)];
    const int row = lineRow(line);
    standings::putCells(screen, kBlackNameColumn, row,
                        text::padOrCut(core::rosterSlotText(state, game.black, kShownNameLength),
                                       kShownNameLength));
    standings::putCells(screen, kFieldColumn, row, standings::scoreFieldText(game));
    standings::putCells(screen, kWhiteNameColumn, row,
                        text::padOrCut(core::rosterSlotText(state, game.white, kShownNameLength),
                                       kShownNameLength));
  }
}

// games.end is one past the last game: with games 8 to 11 it is 12, and from 11 the cursor stays.
// The page scrolls by one game only when the cursor is already on its bottom line, so scrolling
// never leaves empty lines below.
void moveDown(Editing& editing) {
  if (editing.game() + 1 >= editing.games.end) return;
  if (editing.cursorRow < kGamesPerPage - 1)
    ++editing.cursorRow;
  else
    ++editing.pageTop;
}

void moveUp(Editing& editing) {
  if (editing.game() - 1 < editing.games.first) return;
  if (editing.cursorRow > 0)
    --editing.cursorRow;
  else
    --editing.pageTop;
}

// True when the digit completed a disc field (it went to black's or white's units).
bool typeDigit(core::TournamentState& state, Editing& editing, char digit) {
  if (editing.game() >= editing.games.end) return false;
  standings::storeScoreDigit(state.pairings[static_cast<std::size_t>(editing.game())],
                             editing.cursorPos, digit);
  // Units stand at odd positions. This must be worked out before cursorPos moves on.
  const bool fieldComplete = editing.cursorPos % 2 == 1;
  if (editing.cursorPos != kLastPosition) {
    editing.cursorPos = standings::nextScorePosition(editing.cursorPos);
    return fieldComplete;
  }
  // After the last digit the cursor goes to the start of the next game's field. On the last game
  // moveDown does nothing, so the next digit typed goes over the same score from its start.
  editing.cursorPos = 0;
  moveDown(editing);
  return fieldComplete;
}

// Returns the lowest failing index, so repeated ENTERs lead through the wrong scores from the top
// down. An empty range has nothing to fail and is confirmed.
std::optional<int> firstInvalidGame(const core::TournamentState& state,
                                    const standings::GameRange& games) {
  for (int g = games.first; g < games.end; ++g)
    if (const core::PairingRecord& game = state.pairings[static_cast<std::size_t>(g)];
        !standings::scoreIsValid(game) || standings::byeWins(state, game))
      return g;
  return std::nullopt;
}

// Its title's carets fall right under the score field of the page's first line.
void showScoreError(console::Console& console) {
  console::showNotice(console,
                      {.frame = {30, 7, 51, 11, "^^^^^", platform::kBlack},
                       .textColor = platform::kWhite | platform::kBlink},
                      {"Risultato Errato"}, /*discardTypedKeys=*/false);
}

void drawKeyLine(Screen& screen) {
  console::putKeyHint(screen, 17, "RETURN ", 24, "- Conferma ");
}

bool isDigitKey(const platform::Key& key) {
  return !key.extended && key.code >= '0' && key.code <= '9';
}

// "F" for forfait: the game under the cursor was not played.
bool isUnplayedKey(const platform::Key& key) {
  return !key.extended && (key.code == 'F' || key.code == 'f');
}

}  // namespace

EditOutcome editScores(console::Console& console, core::TournamentState& state,
                       const KeepTyped& keepTyped) {
  Screen& screen = console.screen;
  drawKeyLine(screen);
  const console::Window window(console, {2, 4, 78, 24, "Inserimento Risultati", platform::kBlue});

  Editing editing;
  editing.games = standings::scoredGames(state);
  editing.pageTop = editing.games.first;
  bool typedSinceKept = false;
  // Calls keepTyped only when something was typed since the last time, so moving about with the
  // arrows does not save again. An empty keepTyped is allowed.
  auto keep = [&] {
    if (typedSinceKept && keepTyped) keepTyped();
    typedSinceKept = false;
  };
  for (;;) {
    console::setCursorVisible(console, false);
    drawPage(screen, state, editing);
    // The notice comes after drawPage, which has by then put the failing game on the top line, and
    // the flag is cleared so that it shows once.
    if (editing.error) {
      showScoreError(console);
      editing.error = false;
    }
    screen.gotoXY(kFieldColumn + editing.cursorPos, lineRow(editing.cursorRow));
    console::setCursorVisible(console, true);

    const platform::Key key = console::readKey(console);
    if (isDigitKey(key)) {
      typedSinceKept = true;
      if (typeDigit(state, editing, static_cast<char>(key.code))) keep();
      // Skips the keep() below: a tens digit alone waits until its units are typed or some other
      // key is pressed.
      continue;
    }
    // Whatever else is pressed, the field being typed is left or the screen may end.
    keep();
    if (isUnplayedKey(key) && editing.game() < editing.games.end) {
      standings::markNextUnplayed(state.pairings[static_cast<std::size_t>(editing.game())]);
      editing.cursorPos = 0;
      typedSinceKept = true;
      // The mark is complete with one key, so it is kept at once.
      keep();
    } else if (key == keys::kRight) {
      editing.cursorPos = standings::nextScorePosition(editing.cursorPos);
    } else if (key == keys::kLeft) {
      editing.cursorPos = standings::previousScorePosition(editing.cursorPos);
    } else if (key == keys::kDown) {
      moveDown(editing);
    } else if (key == keys::kUp) {
      moveUp(editing);
    } else if (key == keys::kF1) {
      console::setCursorVisible(console, false);
      console::showHelp(console, kResultsHelpContext, state.teamMode == core::TeamMode::kTeams);
    } else if (key == keys::kEsc) {
      console::setCursorVisible(console, false);
      // Scores already typed stay in state.pairings, as ESC undoes nothing.
      return EditOutcome::kLeft;
    } else if (key == keys::kEnter) {
      const std::optional<int> failed = firstInvalidGame(state, editing.games);
      screen.setAttribute(platform::makeAttr(platform::kYellow, platform::kBlue));
      // If the last game fails, the new page has one line; without clearing, the lines of the old
      // page would remain under it.
      screen.clearWindow();
      if (!failed) return EditOutcome::kConfirmed;
      // The error notice has a fixed place under the first line, so the failing game must become
      // the top of the page.
      editing.pageTop = *failed;
      editing.cursorRow = 0;
      editing.cursorPos = 0;
      editing.error = true;
    }
  }
}

}  // namespace palvio::screens
