/*
 * Finds the names that begin with what a roster row holds and draws them with one highlighted.
 * Each call of lookupWindow searches afresh from the row's text, moves the highlight or copies the
 * highlighted name into the row, then brings the highlight back into range and draws. Of the
 * search only the highlight's index outlives a call, in LookupState, so it can point past the
 * matches of the next row.
 */
#include "screens/registration/lookup_window.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/slot_text.h"
#include "screens/registration/line_edit.h"
#include "text/case_fold.h"

namespace palvio::screens {

namespace {

using platform::Screen;

constexpr int kNameWidth = 29;
constexpr std::size_t kSlotTextBytes = 30;  // 29 characters and the NUL that ends a taken name

bool aboveSpace(char c) {
  return static_cast<unsigned char>(c) > ' ';
}

std::string_view prefixOf(const core::EntrantName& slot) {
  const std::string_view text = core::slotText(slot);
  // The loop stops at length 1, so "AB  " is cut to "AB" but a run of spaces still leaves one
  // space to search for.
  std::size_t length = text.size();
  while (length > 1 && !aboveSpace(text[length - 1])) --length;
  return text.substr(0, length);
}

// The name's NUL ends it: a name shorter than the prefix does not match.
bool beginsWith(const core::EntrantName& name, std::string_view prefix) {
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (name.text[i] == '\0' || !text::sameLetterIgnoringCase(name.text[i], prefix[i]))
      return false;
  }
  return true;
}

struct Matches {
  std::array<int, kLookupMatches> names{};  // indices into nameDatabase, in file order
  int count = 0;
};

Matches findMatches(const registration::NameList& list, std::string_view prefix) {
  Matches matches;
  const int names = std::clamp<int>(list.nameCount, 0, core::kNameSlots);
  for (int i = 0; i < names && matches.count < kLookupMatches; ++i)
    if (beginsWith(list.nameDatabase[static_cast<std::size_t>(i)], prefix))
      matches.names[static_cast<std::size_t>(matches.count++)] = i;
  return matches;
}

// `index` must be below matches.count: the unused places hold 0 and would give the first name of
// the list.
const core::EntrantName& matchAt(const registration::NameList& list, const Matches& matches,
                                 int index) {
  return list
      .nameDatabase[static_cast<std::size_t>(matches.names[static_cast<std::size_t>(index)])];
}

// Only a match that can be highlighted is taken: with nothing to take, the row keeps what the
// director typed.
void takeMatch(const registration::NameList& list, const Matches& matches, int selection,
               core::EntrantName& slot) {
  if (selection < 0 || selection >= matches.count) return;
  const core::EntrantName& name = matchAt(list, matches, selection);
  if (!aboveSpace(name.text[0])) return;
  std::copy_n(name.text.begin(), kSlotTextBytes, slot.text.begin());
  // A name that fills all 30 bytes brings no NUL of its own, so the end is set here.
  slot.text[kNameWidth] = '\0';
}

void drawMatches(Screen& screen, const registration::NameList& list, const Matches& matches,
                 int selection) {
  screen.setWindow(46, 6, 76, 21);
  for (int i = 0; i < kLookupMatches; ++i) {
    screen.gotoXY(2, i + 1);
    if (i < matches.count) {
      const core::EntrantName& name = matchAt(list, matches, i);
      // The same test as in takeMatch, so a name that would not be taken is never shown
      // highlighted.
      const bool highlighted = i == selection && aboveSpace(name.text[0]);
      screen.setBackground(highlighted ? platform::kGreen : platform::kBlue);
      printField(screen, std::span(name.text).first(kSlotTextBytes), kNameWidth);
    } else {
      screen.setBackground(platform::kBlue);
      printField(screen, {}, kNameWidth);
    }
  }
}

}  // namespace

void lookupWindow(console::Console& console, core::TournamentState& state, LookupState& lookup,
                  int slot, LookupMode mode) {
  if (slot < 0 || slot >= core::kRosterSlots) return;
  console::setCursorVisible(console, false);
  core::EntrantName& row = state.roster[static_cast<std::size_t>(slot)];
  // The search runs before kTake changes the row, so the window drawn by that call still shows the
  // matches of the text typed; the taken name is searched for on the next call.
  const Matches matches = findMatches(lookup.names, prefixOf(row));

  std::int16_t& selection = lookup.lookupSelection;
  switch (mode) {
    case LookupMode::kShow:
      break;
    case LookupMode::kPrevious:
      selection = static_cast<std::int16_t>(selection == 0 ? matches.count - 1 : selection - 1);
      break;
    case LookupMode::kNext:
      ++selection;
      break;
    case LookupMode::kTake:
      takeMatch(lookup.names, matches, selection, row);
      break;
  }
  // One check serves every mode. With 5 matches, kNext from 4 gives 5 and comes back to 0; with
  // none, kPrevious gives -1 and also ends at 0. A highlight left at 9 by another row falls to 0
  // when only 3 names match.
  if (selection < 0 || selection >= matches.count) selection = 0;

  Screen& screen = console.screen;
  drawMatches(screen, lookup.names, matches, selection);
  screen.setWindow(4, 6, 43, 22);
  screen.setBackground(platform::kBlue);
  console::setCursorVisible(console, true);
}

}  // namespace palvio::screens
