#include "screens/registration/entrant_list.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <tuple>
#include <vector>

#include "console/error_notice.h"
#include "console/help.h"
#include "console/key_line.h"
#include "console/limit_notice.h"
#include "console/window.h"
#include "core/player_name.h"
#include "registration/entrant_rows.h"
#include "registration/field_completion.h"
#include "registration/late_entries.h"
#include "registration/seeding.h"
#include "screens/registration/key_line.h"
#include "screens/registration/line_edit.h"

namespace palvio::screens {

namespace {

using platform::Screen;
namespace keys = platform::keys;

constexpr int kVisibleRows = 17;
constexpr int kLastRow = kVisibleRows - 1;
constexpr int kPaddingByte = 29;  // a space after typed text, NUL after a BYE or a taken name
constexpr int kRowWidth = 30;
constexpr int kTextColumn = 6;  // after "%3d: "
constexpr int kEntryHelpContext = 2;

struct EntrantList {
  console::Console& console;
  core::TournamentState& state;
  LookupState& lookup;
  const EntrantSaves& saves;
  int initialLength;
  int length;         // rows that are entrants
  int lastReachable;  // the last row Down may go to
  int first = 0;      // the slot on the first visible row
  int row = 0;        // cursor row, 0..16
  int position = 0;   // cursor within the row's name, 0 .. its width
  // While the list shows the entrants by rating: the order that put them there (entrant
  // seeded[k] of the entry order is on place k). Forgotten when the list grows or shrinks:
  // the order it then has is the entry order.
  std::vector<int> seeded{};

  int current() const { return first + row; }
  // No round file yet: the list is free, and kept on disk as it grows or shrinks.
  bool beforeRounds() const { return state.lastRound == 0; }
  // Late entrants are added after the rows the rounds on file name, which stay where they are.
  bool takesLateEntries() const { return registration::takesLateEntries(state); }
  bool isLateRow(int slot) const { return takesLateEntries() && slot >= initialLength; }
  // Room in the withdrawal list for the late entrants typed so far, one more and a BYE.
  bool lateEntriesFit() const {
    return registration::lateEntriesFit(
        state, (length - initialLength) / core::slotsPerEntrant(state) + 1);
  }
  bool mayGrow() const {
    if (beforeRounds()) return true;
    // Room kept for a BYE after the late entrants.
    return takesLateEntries() && length + 2 * core::slotsPerEntrant(state) <= core::kMaxPlayers &&
           lateEntriesFit();
  }
  bool teamMode() const { return state.teamMode == core::TeamMode::kTeams; }
  bool onByeRow() { return core::isByeEntry(slot(current())); }
  core::EntrantName& slot(int index) { return state.roster[static_cast<std::size_t>(index)]; }
  // The characters of the row a key may change: a player's 22, so that a typed name never
  // reaches the category letter and the tag a name from the database carries after them.
  std::span<char> text(int index) {
    return std::span(slot(index).text).first(core::typedNameWidth(state, index));
  }
  int lastPosition() { return static_cast<int>(text(current()).size()) - 1; }
};

void printRow(EntrantList& list, int slot) {
  Screen& screen = list.console.screen;
  screen.setTextColor(platform::kYellow);
  screen.setBackground(platform::kBlue);
  screen.gotoXY(1, slot - list.first + 1);
  screen.cprintf("%3d: ", list.teamMode() ? core::teamOfSlot(slot) + 1 : slot + 1);
  printField(screen, list.slot(slot).text, kRowWidth);
}

void printRows(EntrantList& list, int lastSlot) {
  console::setCursorVisible(list.console, false);
  const int last = std::min(lastSlot, list.first + kLastRow);
  for (int slot = list.first; slot <= last; ++slot) printRow(list, slot);
  console::setCursorVisible(list.console, true);
}

void reprint(EntrantList& list, int slot) {
  console::setCursorVisible(list.console, false);
  printRow(list, slot);
  console::setCursorVisible(list.console, true);
}

void moveDown(EntrantList& list) {
  if (list.row == kLastRow) {
    ++list.first;
    printRows(list, list.first + kLastRow);
  } else {
    ++list.row;
    reprint(list, list.current());
  }
}

void moveUp(EntrantList& list) {
  if (list.row == 0) {
    --list.first;
    printRows(list, list.first + kLastRow);
  } else {
    --list.row;
    reprint(list, list.current());
  }
}

// The rows on disk as the list grows or shrinks; not while rounds exist, whose field changes
// only when the list is left and saved whole.
void saveRoster(EntrantList& list) {
  list.seeded.clear();
  if (list.beforeRounds()) list.saves.keepRows(list.length);
}

// The table of a round robin is drawn for its field: nobody can join once it is paired.
void refuseRoundRobinEntry(EntrantList& list) {
  console::showErrorNotice(list.console, 27, 54,
                           {"Girone all'italiana:", "tabellone gi\x85 fissato !!"});
}

void confirmRow(EntrantList& list) {
  const int d = list.current();
  const bool withinLimit =
      list.teamMode() ? core::teamOfSlot(d) < core::kMaxTeams : d < core::kMaxPlayers;
  if (!withinLimit || static_cast<unsigned char>(list.slot(d).text[0]) <= ' ') return;
  // With round files on disk the row after the last entrant stays outside the list, but where
  // late entrants are taken.
  const bool growthAllowed = list.mayGrow();
  if (!growthAllowed && d == list.length - 1 && list.state.lastRound > 0) {
    if (list.state.roundRobinMode != core::RoundRobinMode::kSwiss)
      refuseRoundRobinEntry(list);
    else if (list.takesLateEntries() && !list.lateEntriesFit())
      console::showLimitNotice(list.console, console::Limit::kWithdrawals);
  }
  if (growthAllowed || d < list.length) moveDown(list);
  const int next = list.current();
  if (next >= list.length && growthAllowed) {
    list.length = next;
    list.lastReachable = list.length;
    saveRoster(list);
  }
  reprint(list, next);
  list.position = 0;
}

void deleteEntrant(EntrantList& list) {
  const int d = list.current();
  const bool scrolledToFirstRow = list.row == 0 && list.first > 0;
  // Once rounds exist only a late entrant typed now can go: the others are named by them.
  const bool deletable = list.beforeRounds() || list.isLateRow(d);
  if (!deletable || list.length <= 1 || d >= list.length || scrolledToFirstRow) return;
  // The row after the last entrant moves up with the rest, so the freed row shows what
  // followed the list.
  for (int slot = d; slot <= list.length; ++slot) list.slot(slot) = list.slot(slot + 1);
  --list.length;
  --list.lastReachable;
  if (d > list.length - 1) --list.row;
  Screen& screen = list.console.screen;
  console::setCursorVisible(list.console, false);
  screen.setTextColor(platform::kYellow);
  screen.setBackground(platform::kBlue);
  screen.clearWindow();
  printRows(list, list.length);
  saveRoster(list);
}

void editText(EntrantList& list, const platform::Key& key) {
  const std::span<char> text = list.text(list.current());
  int& p = list.position;
  if (key == keys::kBackspace || key == keys::kDel) {
    if (key == keys::kBackspace) {
      if (p == 0) return;
      --p;
    }
    deleteCharacter(text, p);
    auto& row = list.slot(list.current()).text;
    row[kPaddingByte] = ' ';
    // A name deleted whole takes the category letter and the tag it came with: the row is
    // empty again, and the next name typed there is a name of its own.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; }))
      std::fill(row.begin() + static_cast<std::ptrdiff_t>(text.size()), row.begin() + kPaddingByte,
                ' ');
  } else if (key == keys::kSpace) {
    // A space on the row's last place would be lost in its padding; at the end of a player's
    // name it is typed, so that the rest of a name typed too long never joins its last word.
    const bool lastOfPlayerName = text.size() == core::kPlayerNameWidth;
    if (p > list.lastPosition() || (p == list.lastPosition() && !lastOfPlayerName)) return;
    insertCharacter(text, p++, ' ');
  } else {
    if (p > list.lastPosition()) return;
    insertCharacter(text, p++, static_cast<char>(key.code));
  }
}

// Typing and taking a name from the look-up change the current row through here: never the
// BYE row, and never so that the row comes to hold the BYE text.
template <typename Change>
void changeRow(EntrantList& list, Change change) {
  if (list.onByeRow()) return;
  const int d = list.current();
  const core::EntrantName before = list.slot(d);
  const int position = list.position;
  change();
  if (registration::holdsByeText(list.slot(d))) {
    list.slot(d) = before;
    list.position = position;
  }
  reprint(list, d);
}

// The rows drawn again from the first, the cursor on it.
void redrawFromTop(EntrantList& list) {
  list.first = 0;
  list.row = 0;
  list.position = 0;
  Screen& screen = list.console.screen;
  screen.setTextColor(platform::kYellow);
  screen.setBackground(platform::kBlue);
  screen.clearWindow();
  printRows(list, std::max(list.length - 1, 0));
}

// Back on the list after a save that did not go through: the rows as they now stand, the
// cursor on the first one. Keys typed while the disk-error prompt was up were meant for it
// (a second press of its answer), not for a row.
void restartList(EntrantList& list) {
  console::flushKeyboard(list.console);
  list.lastReachable = list.length - 1;
  redrawFromTop(list);
}

// The cursor to the start of `slot`, scrolling the list only when the slot is out of view.
void showSlot(EntrantList& list, int slot) {
  const int first = std::clamp(list.first, slot - kLastRow, slot);
  list.position = 0;
  if (first != list.first) {
    list.first = first;
    printRows(list, list.first + kLastRow);
  }
  list.row = slot - list.first;
}

void refuseBlankEntrant(EntrantList& list, int slot) {
  char notice[40];
  if (list.teamMode())
    std::snprintf(notice, sizeof notice, "Squadra %d incompleta!!", core::teamOfSlot(slot) + 1);
  else
    std::snprintf(notice, sizeof notice, "Riga %d vuota!!", slot + 1);
  console::showErrorNotice(list.console, 27, 54, {notice});
  showSlot(list, slot);
}

// Ctrl+R: the entrants by rating, or back in entry order when they are so already; only
// before any round file names an entrant by its place. Rows of a team being typed stay last.
void toggleSeeding(EntrantList& list) {
  if (list.state.lastRound != 0) return;
  const int entrants = list.length / core::slotsPerEntrant(list.state);
  const std::vector<int> order =
      list.seeded.empty() ? registration::ratingOrder(list.state, list.lookup.names, entrants)
                          : registration::inverseOrder(list.seeded);
  registration::arrangeEntrants(list.state, order);
  list.seeded = list.seeded.empty() ? order : std::vector<int>{};
  list.saves.keepRows(list.length);
  redrawFromTop(list);
}

bool leave(EntrantList& list) {
  if (list.length % core::slotsPerEntrant(list.state) != 0) return false;
  if (const int blank = registration::firstBlankEntrant(list.state, list.length); blank >= 0) {
    refuseBlankEntrant(list, blank);
    return false;
  }
  if (list.saves.saveField(list.initialLength, list.length)) return true;
  restartList(list);
  return false;
}

}  // namespace

int editEntrantList(console::Console& console, core::TournamentState& state, LookupState& lookup,
                    const EntrantSaves& saves, int slotCount) {
  Screen& screen = console.screen;
  drawListKeys(screen, state.lastRound == 0);
  const console::Window databaseWindow(console,
                                       {45, 5, 77, 22, "Database Giocatori", platform::kBlue});
  const console::Window listWindow(console,
                                   {3, 5, 44, 23, "Inserimento Giocatori", platform::kBlue});

  EntrantList list{console, state, lookup, saves, slotCount, slotCount, slotCount - 1};
  printRows(list, std::max(list.length - 1, 0));

  for (;;) {
    lookupWindow(console, state, lookup, list.current(), LookupMode::kShow);
    // From a team's row to a player's the cursor stays within the shorter name.
    list.position = std::min(list.position, list.lastPosition() + 1);
    screen.gotoXY(list.position + kTextColumn, list.row + 1);
    const platform::Key key = console::readKey(console);
    const int d = list.current();
    if (key == keys::kEsc) {
      if (leave(list)) break;
    } else if (key == keys::kEnter) {
      confirmRow(list);
    } else if (key == keys::kCtrlY) {
      if (!list.onByeRow()) deleteEntrant(list);
    } else if (key == keys::kCtrlR) {
      toggleSeeding(list);
    } else if (key == keys::kBackspace || key == keys::kDel || (!key.extended && key.code >= ' ')) {
      changeRow(list, [&] { editText(list, key); });
    } else if (key == keys::kF1) {
      console::showHelp(console, kEntryHelpContext, list.teamMode());
    } else if (key == keys::kDown) {
      if (d < list.lastReachable) moveDown(list);
    } else if (key == keys::kUp) {
      if (d > 0) moveUp(list);
    } else if (key == keys::kRight) {
      if (list.position < list.lastPosition()) ++list.position;
    } else if (key == keys::kLeft) {
      if (list.position > 0) --list.position;
    } else if (key == keys::kIns || key == keys::kHome) {
      changeRow(list, [&] { lookupWindow(console, state, lookup, d, LookupMode::kTake); });
    } else if (key == keys::kPgUp) {
      lookupWindow(console, state, lookup, d, LookupMode::kPrevious);
    } else if (key == keys::kPgDn) {
      lookupWindow(console, state, lookup, d, LookupMode::kNext);
    }
  }
  // The menu's key, which "^R - Rating" wrote over.
  console::putExitKeyHint(screen);
  return list.length;
}

}  // namespace palvio::screens
