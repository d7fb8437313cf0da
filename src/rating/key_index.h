// Numbers by player key (the first 22 characters, case folded): the first record or line of
// every key, looked up tens of thousands of times a run. Open addressing by the key's hash,
// kept beside the number, so a key's characters are compared only when the hashes agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace palvio::rating {

class KeyIndex {
 public:
  // Room for `keys` keys before the table grows.
  explicit KeyIndex(std::size_t keys = 0);

  // The number of the key's first addition: `number` when the key is new. The view must live
  // as long as the index; a key shorter than 22 characters is compared as if NUL-padded.
  int add(std::string_view key, int number);
  // The number added for the key; -1 when there is none.
  int find(std::string_view key) const;

 private:
  struct Slot {
    std::string_view key;
    std::uint32_t hash = 0;
    std::int32_t number = -1;  // -1 for a free slot
  };
  std::size_t slotOf(std::uint32_t hash) const { return hash & (slots_.size() - 1); }
  std::size_t next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
  void grow();

  std::vector<Slot> slots_;
  std::size_t keys_ = 0;
};

}  // namespace palvio::rating
