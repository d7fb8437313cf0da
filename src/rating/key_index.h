// Numbers by player key (the first 22 characters, case folded): the first record or line of
// every key, looked up tens of thousands of times a run. Open addressing by the key's hash;
// each slot keeps the key folded, so a search compares three words, and a key's characters
// only when a NUL in it could end the comparison early.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rating/player_key.h"

namespace palvio::rating {

class KeyIndex {
 public:
  // A key as the index compares it: folded, with its hash.
  struct Probe {
    // A free slot's: nothing is folded or hashed for it, since it is never compared.
    Probe() = default;
    explicit Probe(std::string_view key);
    std::string_view key;
    key_words::Folded folded = {};
    bool plain = true;  // no NUL in its 22 characters: equal words are equal keys
    std::uint32_t hash = 0;
  };

  // Room for `keys` keys before the table grows.
  explicit KeyIndex(std::size_t keys = 0);

  // The number of the key's first addition: `number` when the key is new. The view must live
  // as long as the index; a key shorter than 22 characters is compared as if NUL-padded.
  int add(std::string_view key, int number);
  // The number added for the key; -1 when there is none.
  int find(std::string_view key) const { return find(Probe(key)); }
  int find(const Probe& probe) const;

 private:
  struct Slot {
    Probe probe;
    std::int32_t number = -1;  // -1 for a free slot
  };
  std::size_t slotOf(std::uint32_t hash) const { return hash & (slots_.size() - 1); }
  std::size_t next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
  static bool same(const Probe& held, const Probe& probe);
  void grow();

  std::vector<Slot> slots_;
  std::size_t keys_ = 0;
};

}  // namespace palvio::rating
