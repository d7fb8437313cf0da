/*
 * Keeps the first number given for each key in a linearly probed hash table. Adding and finding
 * walk from the hash's slot until an equal key or a free slot. No key is ever removed, so a free
 * slot proves absence.
 */
#include "rating/key_index.h"

namespace palvio::rating {

namespace {

key_words::Folded foldedKey(std::string_view key) {
  if (key.size() >= kKeyLength) return key_words::foldWhole(key.data());
  char padded[kKeyLength] = {};
  if (!key.empty()) std::memcpy(padded, key.data(), key.size());
  return key_words::foldWhole(padded);
}

}  // namespace

KeyIndex::Probe::Probe(std::string_view key)
    : key(key),
      folded(foldedKey(key)),
      plain(!key_words::hasNul(folded)),
      hash(static_cast<std::uint32_t>(key_words::hash(folded))) {}

KeyIndex::KeyIndex(std::size_t keys) {
  // A power of two, because slotOf and next mask with the size minus one: 20 keys need 40, so 64.
  std::size_t slots = 16;
  while (slots < 2 * keys) slots *= 2;
  slots_.resize(slots);
}

bool KeyIndex::same(const Probe& held, const Probe& probe) {
  if (held.hash != probe.hash) return false;
  if (held.plain && probe.plain) return held.folded == probe.folded;
  return sameKey(held.key, probe.key);
}

// A negative number would leave its slot looking free.
int KeyIndex::add(std::string_view key, int number) {
  const Probe probe(key);
  std::size_t slot = slotOf(probe.hash);
  for (; slots_[slot].number >= 0; slot = next(slot))
    if (same(slots_[slot].probe, probe)) return slots_[slot].number;
  slots_[slot] = {probe, number};
  // At most half the slots taken, so that every search ends soon at a free one.
  if (2 * ++keys_ > slots_.size()) grow();
  return number;
}

int KeyIndex::find(const Probe& probe) const {
  for (std::size_t slot = slotOf(probe.hash); slots_[slot].number >= 0; slot = next(slot))
    if (same(slots_[slot].probe, probe)) return slots_[slot].number;
  return -1;
}

void KeyIndex::grow() {
  std::vector<Slot> old(2 * slots_.size());
  old.swap(slots_);
  for (const Slot& held : old) {
    if (held.number < 0) continue;
    // Held keys are already distinct, so the stored hash and a free slot are enough.
    std::size_t slot = slotOf(held.probe.hash);
    while (slots_[slot].number >= 0) slot = next(slot);
    slots_[slot] = held;
  }
}

}  // namespace palvio::rating
