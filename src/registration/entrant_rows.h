// What a row of the entrant list may hold. The BYE row is the program's own: the director
// cannot type over it, delete it or fill it from the look-up, and no typed name may carry the
// BYE text (the reports and the international export take any name with it for the BYE).
// Every entrant has a name: a row of spaces is never saved as an entrant.
#pragma once

#include "core/records.h"
#include "core/tournament_state.h"

namespace palvio::registration {

// The row's text (up to its NUL, at most 29 characters) holds "**-B-Y-E-**", in any case.
bool holdsByeText(const core::EntrantName& row);

// The row's text (up to its NUL, at most 29 characters) has no character above space.
bool isBlankRow(const core::EntrantName& row);

// The first of roster slots 0 .. slotCount - 1 that is blank, or -1 when every one has a
// name. The single blank row of a new individual tournament does not count: left at once, it
// is saved as it is.
int firstBlankEntrant(const core::Tournament& state, int slotCount);

}  // namespace palvio::registration
