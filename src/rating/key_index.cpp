#include "rating/key_index.h"

#include "rating/player_key.h"

namespace palvio::rating {

KeyIndex::KeyIndex(std::size_t keys) {
  std::size_t slots = 16;
  while (slots < 2 * keys) slots *= 2;
  slots_.resize(slots);
}

int KeyIndex::add(std::string_view key, int number) {
  const std::uint32_t hash = keyHash32(key);
  std::size_t slot = slotOf(hash);
  for (; slots_[slot].number >= 0; slot = next(slot))
    if (slots_[slot].hash == hash && sameKey(slots_[slot].key, key)) return slots_[slot].number;
  slots_[slot] = {key, hash, number};
  // At most half the slots taken, so that every search ends soon at a free one.
  if (2 * ++keys_ > slots_.size()) grow();
  return number;
}

void KeyIndex::grow() {
  std::vector<Slot> old(2 * slots_.size());
  old.swap(slots_);
  for (const Slot& held : old) {
    if (held.number < 0) continue;
    std::size_t slot = slotOf(held.hash);
    while (slots_[slot].number >= 0) slot = next(slot);
    slots_[slot] = held;
  }
}

int KeyIndex::find(std::string_view key) const {
  const std::uint32_t hash = keyHash32(key);
  for (std::size_t slot = slotOf(hash); slots_[slot].number >= 0; slot = next(slot))
    if (slots_[slot].hash == hash && sameKey(slots_[slot].key, key)) return slots_[slot].number;
  return -1;
}

}  // namespace palvio::rating
