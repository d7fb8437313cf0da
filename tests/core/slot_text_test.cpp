/*
 * Checks how a fixed-size name slot becomes a string: the text runs to the first NUL or the
 * requested width, whichever comes first, and a slot index outside the roster gives an empty
 * string.
 */
#include "core/slot_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace palvio::core {
namespace {

EntrantName slotOf(const std::string& bytes) {
  EntrantName name{};
  name.text.fill('\0');
  // The copy is capped at the field's size, and shorter input keeps the NULs filled in above as
  // its end.
  std::copy_n(bytes.begin(), std::min(bytes.size(), name.text.size()), name.text.begin());
  return name;
}

TEST(SlotText, EndsAtTheNulOrAtTheTerminatorByteAndIsCutToItsWidth) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t width;
    std::string text;
  };
  // Bytes after a NUL are ignored, while trailing spaces are kept, so a blank slot yields 30
  // spaces.
  const Case cases[] = {
      {"a typed name", "Rossi Mario" + std::string(1, '\0') + "old", 30, "Rossi Mario"},
      {"the blank slot", std::string(30, ' '), 30, std::string(30, ' ')},
      {"damaged, no NUL at all", std::string(31, 'x'), 30, std::string(30, 'x')},
      {"cut to the width", "Bianchi Luca", 7, "Bianchi"},
      {"a name shorter than the width", "Neri", 23, "Neri"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(slotText(slotOf(c.bytes), c.width), c.text);
  }
}

TEST(SlotText, ASlotOutsideTheRosterHasNoText) {
  auto state = std::make_unique<TournamentState>();
  state->roster[0] = slotOf("Primo");
  state->roster[kRosterSlots - 1] = slotOf("Ultimo");
  EXPECT_EQ(rosterSlotText(*state, 0), "Primo");
  EXPECT_EQ(rosterSlotText(*state, kRosterSlots - 1, 3), "Ult");
  // The values just outside either end, -1 and kRosterSlots, catch an off-by-one in the range
  // check.
  for (int slot : {-1, kRosterSlots, 32767}) EXPECT_EQ(rosterSlotText(*state, slot), "") << slot;
}

}  // namespace
}  // namespace palvio::core
