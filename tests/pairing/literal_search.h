// The exhaustive pairing search exactly as it ran under DOS, kept as the oracle for the
// pruned search: every allowed pair (i, j), i < j, becomes a candidate numbered in that order,
// and at every slot the candidates are tried from the highest number down, each with its
// lower entrant as black, backtracking on failure. No cap on the candidates, no pruning: its
// running time grows without bound, which is why only tests and benchmarks call it.
#pragma once

#include <cstdint>
#include <vector>

#include "pairing/pairing_history.h"

namespace palvio::testing {

using pairing::Pair;

struct LiteralSearchResult {
  bool found = false;
  std::vector<Pair> slots;  // slots 0 .. last, as the search placed them
  std::int64_t nodes = 0;   // candidates placed, counting those taken back
};

namespace detail {

struct LiteralSearch {
  std::vector<Pair> candidates;
  std::vector<char> used;
  int last = -1;
  LiteralSearchResult result;

  bool fill(int d) {
    for (auto k = candidates.size(); k-- > 0;) {
      const Pair candidate = candidates[k];
      auto& usedBlack = used[static_cast<std::size_t>(candidate.black)];
      auto& usedWhite = used[static_cast<std::size_t>(candidate.white)];
      if (usedBlack || usedWhite) continue;
      usedBlack = usedWhite = 1;
      ++result.nodes;
      result.slots[static_cast<std::size_t>(d)] = candidate;
      if (d == last || fill(d + 1)) return true;
      usedBlack = usedWhite = 0;
    }
    return false;
  }
};

}  // namespace detail

// used: the entrants the withdrawn block took; last: the last slot to fill.
template <typename MayMeet>
LiteralSearchResult literalSearch(int entrantCount, MayMeet mayMeet, std::vector<char> used,
                                  int last) {
  detail::LiteralSearch search;
  for (int i = 0; i < entrantCount; ++i)
    for (int j = i + 1; j < entrantCount; ++j)
      if (mayMeet(i, j)) search.candidates.push_back({i, j});
  search.used = std::move(used);
  search.last = last;
  search.result.slots.resize(static_cast<std::size_t>(last < 0 ? 0 : last + 1));
  search.result.found = last >= 0 && search.fill(0);
  return search.result;
}

}  // namespace palvio::testing
