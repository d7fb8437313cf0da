/*
 * Runs the editor of forbidden pairs and groups as one loop: count the lines, bring the cursor
 * back inside them, draw, read a key, act on it. The screen holds no copy of the list. An edit
 * builds a new ForbiddenPairs value from the state and hands it to `save`, and the next turn reads
 * state.forbidden afresh, so a failed save needs no repair here. Entrants for a new pair or group
 * come from chooseEntrant; a refused edit ends in a notice and does not reach `save`.
 */
#include "screens/pairing/forbidden_screen.h"

#include <optional>
#include <string>

#include "console/dialog.h"
#include "console/error_notice.h"
#include "console/key_line.h"
#include "core/slot_text.h"
#include "pairing/forbidden_edits.h"
#include "pairing/round_robin.h"
#include "platform/keys.h"
#include "screens/pairing/entrant_chooser.h"
#include "screens/pairing/list_selection.h"

namespace palvio::screens {

namespace {

using platform::makeAttr;
using platform::Screen;
namespace keys = platform::keys;

constexpr std::size_t kNameWidth = 29;

std::string padded(std::string_view text, std::size_t width) {
  std::string line(text.substr(0, width));
  line.resize(width, ' ');
  return line;
}

void drawStatusLine(Screen& screen) {
  // Blanking comes first, or it would wipe the hints. Each hint's text starts where its key label
  // ends: "INS " at column 3 plus 4 characters gives 7.
  console::putKeyLineText(screen, 1, std::string(79, ' '), platform::kBlack);
  console::putKeyHint(screen, 3, "INS ", 7, "- Coppia");
  console::putKeyHint(screen, 18, "G ", 20, "- Gruppo");
  console::putKeyHint(screen, 31, "DEL ", 35, "- Cancella");
  console::putKeyHint(screen, 49, "ESC ", 53, "- Fine");
}

std::string lineText(const core::ForbiddenPairs& forbidden, int line) {
  const auto pairCount = static_cast<int>(forbidden.pairs.size());
  if (line < pairCount) {
    const auto& names = forbidden.pairs[static_cast<std::size_t>(line)].names;
    return padded(core::slotText(names[0], kNameWidth), kNameWidth) + "  -  " +
           padded(core::slotText(names[1], kNameWidth), kNameWidth);
  }
  const core::EntrantTag& tag = forbidden.groups[static_cast<std::size_t>(line - pairCount)];
  // The size is passed because data() alone would be read up to a NUL that the tag need not hold.
  return "Gruppo " + std::string(tag.data(), tag.size());
}

void drawList(Screen& screen, const core::TournamentState& state, const ListSelection& selection) {
  const core::ForbiddenPairs& forbidden = state.forbidden;
  const int lines = pairing::forbiddenLineCount(forbidden);
  screen.setAttribute(makeAttr(platform::kWhite, platform::kBlue));
  screen.gotoXY(2, 1);
  const bool tableIgnoresThem = pairing::usesBergerTable(state) && !forbidden.empty();
  // An empty text is still written as 70 spaces, so the notice goes away once the last prohibition
  // is deleted.
  screen.cputs(
      padded(tableIgnoresThem ? "Il girone all'italiana non tiene conto dei divieti" : "", 70));
  // The rows past the end of the list are written too: a deletion can shorten it, and the old last
  // line would otherwise stay on screen.
  for (int row = 0; row < kForbiddenRows; ++row) {
    const int line = selection.top + row;
    const bool selected = row == selection.cur && line < lines;
    screen.setAttribute(makeAttr(platform::kYellow, selected ? platform::kGreen : platform::kBlue));
    screen.gotoXY(2, row + 3);
    std::string text = line < lines ? lineText(forbidden, line) : "";
    if (lines == 0 && row == 0) text = "Nessun incontro vietato";
    screen.cputs(padded(text, 70));
  }
}

void tellRefusal(console::Console& console, pairing::ForbiddenRefusal refusal) {
  switch (refusal) {
    case pairing::ForbiddenRefusal::kNone:
      return;
    case pairing::ForbiddenRefusal::kSameEntrant:
      console::showErrorNotice(console, 27, 54, {"Giocatore ripetuto !!"});
      return;
    case pairing::ForbiddenRefusal::kAlreadyThere:
      console::showErrorNotice(console, 27, 54, {"Divieto gi\x85 presente !!"});
      return;
    case pairing::ForbiddenRefusal::kFull:
      console::showErrorNotice(console, 27, 54, {"Elenco divieti pieno !!"});
      return;
    case pairing::ForbiddenRefusal::kNoTag:
      console::showErrorNotice(console, 27, 54, {"Senza sigla DataBase !!"});
      return;
  }
}

void applyEdit(console::Console& console, const pairing::ForbiddenEdit& edit,
               const SaveForbidden& save) {
  if (edit.refusal != pairing::ForbiddenRefusal::kNone)
    tellRefusal(console, edit.refusal);
  else
    std::ignore = save(edit.forbidden);  // a failed save was told by the disk-error prompt
}

}  // namespace

void editForbiddenPairs(console::Console& console, const core::TournamentState& state,
                        const SaveForbidden& save) {
  Screen& screen = console.screen;
  // Row 25 is written through the whole screen, so before the window sets its own.
  drawStatusLine(screen);
  const console::Window window(console, {2, 3, 78, 24, "Incontri Vietati", platform::kBlue});
  ListSelection selection;
  for (;;) {
    const int lines = pairing::forbiddenLineCount(state.forbidden);
    selection.keepWithin(lines);
    drawList(screen, state, selection);
    const platform::Key key = console::readKey(console);
    if (key == keys::kDown) {
      selection.down(lines, kForbiddenRows);
    } else if (key == keys::kUp) {
      selection.up();
    } else if (key == keys::kEsc) {
      return;
    } else if (key == keys::kDel && selection.line() < lines) {
      // In an empty list line() is 0, not below `lines`, so DEL does not get this far.
      std::ignore = save(pairing::withoutForbiddenLine(state.forbidden, selection.line()));
    } else if (key == keys::kIns) {
      const std::optional<int> first = chooseEntrant(console, state, "Scelta Giocatore");
      // ESC in the first window skips the second; ESC in either leaves the prohibitions as they
      // were.
      if (!first) continue;
      const std::optional<int> second = chooseEntrant(console, state, "Scelta Avversario");
      if (second) applyEdit(console, pairing::withForbiddenPair(state, *first, *second), save);
    } else if (console::isLetterKey(key, 'G')) {
      if (const std::optional<int> member = chooseEntrant(console, state, "Scelta Gruppo"))
        applyEdit(console, pairing::withForbiddenGroup(state, *member), save);
    }
  }
}

}  // namespace palvio::screens
