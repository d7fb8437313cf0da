/*
 * Cuts a fixed-size name field down to its text, returned as a view into the caller's record, so
 * it must not outlive that record.
 */
#include "core/slot_text.h"

#include <algorithm>

namespace palvio::core {

std::string_view slotText(const EntrantName& name, std::size_t width) {
  const std::string_view whole(name.text.data(), name.text.size() - 1);
  // Without a NUL, find returns npos, so width alone decides and substr stops at the end of the
  // view.
  return whole.substr(0, std::min(whole.find('\0'), width));
}

std::string_view rosterSlotText(const Tournament& state, int slot, std::size_t width) {
  if (slot < 0 || slot >= kRosterSlots) return {};
  return slotText(state.roster[static_cast<std::size_t>(slot)], width);
}

}  // namespace palvio::core
