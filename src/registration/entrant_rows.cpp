/*
 * Tells blank rows and rows with the BYE text from ordinary entrants, and finds the first roster
 * slot still without a name. Both row tests look at no more than 29 characters of a slot's text.
 */
#include "registration/entrant_rows.h"

#include <algorithm>
#include <string_view>

#include "core/slot_text.h"
#include "text/case_fold.h"

namespace palvio::registration {

namespace {

constexpr std::size_t kTextLength = 29;
// "**-B-Y-E-**", the BYE text without its padding.
constexpr std::string_view kByeMark = core::kByeText.substr(0, core::kByeText.find(' '));

}  // namespace

bool holdsByeText(const core::EntrantName& row) {
  const std::string_view text = core::slotText(row, kTextLength);
  return std::search(text.begin(), text.end(), kByeMark.begin(), kByeMark.end(),
                     text::sameLetterIgnoringCase) != text.end();
}

bool isBlankRow(const core::EntrantName& row) {
  const std::string_view text = core::slotText(row, kTextLength);
  // The cast keeps letters from 0x80 up above the space where char is signed. An empty text counts
  // as blank too.
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

int firstBlankEntrant(const core::Tournament& state, int slotCount) {
  // A count outside the roster is clamped, so zero or less checks nothing and gives -1.
  const int slots = std::clamp(slotCount, 0, core::kRosterSlots);
  if (state.teamMode == core::TeamMode::kIndividual && slots == 1) return -1;
  for (int slot = 0; slot < slots; ++slot)
    if (isBlankRow(state.roster[static_cast<std::size_t>(slot)])) return slot;
  return -1;
}

}  // namespace palvio::registration
