// The name look-up beside the entrant list ("Database Giocatori"): up to 16 names of the
// player database that begin with what the row being edited holds, one of them highlighted,
// ready to be copied into the row with its category letter and tag.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "core/tournament_state.h"
#include "registration/name_database.h"

namespace palvio::screens {

inline constexpr int kLookupMatches = 16;

// The names to match and the highlighted match. They belong to the interactive run, not to one
// call or one row: the highlight stays where it was when the director moves to another row or
// comes back to the entry screen, as long as that many names match there.
struct LookupState {
  registration::NameList names;
  std::int16_t lookupSelection = 0;
};

enum class LookupMode : std::uint8_t { kShow = 0, kPrevious = 1, kNext = 2, kTake = 3 };

// Matches roster slot `slot` against the name list and redraws the look-up window.
//
// The prefix is the slot's text cut after its last character above space (position 0 always
// counts, so an empty row looks for names beginning with a space; inner spaces count). The
// names are walked in file order and the first 16 that begin with the prefix, ignoring the
// case of A-Z, are the matches. kPrevious moves the highlight up (from the first match to
// the last), kNext down (past the last back to the first); kTake copies the highlighted
// match, 29 characters and a NUL, into the slot, and leaves the slot as it was when nothing
// matches (or the match begins with a space, so it shows no highlight). A highlight that
// falls outside the matches goes back to the first.
//
// Draws inside the window at columns 45-77, rows 5-22, which the caller has opened: the 16
// rows of matches in the current text colour, the highlighted one on green (only when its
// first character is above space), the others on blue, empty rows as spaces. Leaves the text
// window at the inside of the entrant list (columns 4-43, rows 6-22), the background blue
// and the cursor shown. A slot outside the roster changes and draws nothing.
void lookupWindow(console::Console& console, core::TournamentState& state, LookupState& lookup,
                  int slot, LookupMode mode);

}  // namespace palvio::screens
