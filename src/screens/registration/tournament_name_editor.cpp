/*
 * Edits a copy of the tournament name, key by key, and writes it back only on ENTER. Every change
 * goes through the insert and delete helpers of line_edit.h, which keep the field at its fixed
 * width, and the whole field is then reprinted.
 */
#include "screens/registration/tournament_name_editor.h"

#include <span>

#include "screens/registration/line_edit.h"

namespace palvio::screens {

namespace {

namespace keys = platform::keys;

constexpr int kNameLength = core::kTournamentNameSize - 1;
constexpr int kLastPosition = kNameLength - 1;

void printName(platform::Screen& screen, std::span<const char> name) {
  screen.gotoXY(2, 1);
  printField(screen, name, kNameLength);
}

}  // namespace

bool editTournamentName(console::Console& console, core::TournamentState& state) {
  platform::Screen& screen = console.screen;
  // The edits become the tournament's name only with ENTER: leaving with ESC changes nothing.
  std::array<char, core::kTournamentNameSize> name = state.tournamentName;
  // The array's last byte stays outside the span, so no insertion or deletion can move a character
  // into it.
  const std::span<char> text = std::span(name).first(kNameLength);
  screen.setTextColor(platform::kYellow);
  printName(screen, name);

  int cursor = 0;
  for (;;) {
    screen.gotoXY(cursor + 2, 1);
    const platform::Key key = console::readKey(console);
    bool changed = false;
    if (key == keys::kEnter) {
      state.tournamentName = name;
      screen.setTextColor(platform::kLightGray);
      printName(screen, name);
      return true;
    } else if (key == keys::kEsc) {
      return false;
    } else if (key == keys::kRight) {
      if (cursor < kLastPosition) ++cursor;
    } else if (key == keys::kLeft) {
      if (cursor > 0) --cursor;
    } else if (key == keys::kDel) {
      deleteCharacter(text, cursor);
      changed = true;
    } else if (key == keys::kBackspace) {
      if (cursor > 0) {
        deleteCharacter(text, --cursor);
        changed = true;
      }
    } else if (key == keys::kSpace) {
      if (cursor < kLastPosition) {
        insertCharacter(text, cursor++, ' ');
        changed = true;
      }
    } else if (!key.extended && key.code > ' ') {
      // At position 68 the character replaces the last one and the cursor goes to 69, just past
      // the field. Typing there does nothing; DEL blanks the last character, and Backspace does
      // the same after stepping back to 68.
      if (cursor <= kLastPosition) {
        insertCharacter(text, cursor++, static_cast<char>(key.code));
        changed = true;
      }
    }
    if (changed) printName(screen, name);
  }
}

}  // namespace palvio::screens
