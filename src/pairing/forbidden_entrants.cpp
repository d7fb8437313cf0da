/*
 * Turns the stored names and tags into pairs of entrant numbers, looked up afresh in the roster at
 * each call. Pairs and groups both feed one list through addEveryPair, which may hold repeats
 * until the final sort and erase.
 */
#include "pairing/forbidden_entrants.h"

#include <algorithm>

namespace palvio::pairing {

namespace {

const core::EntrantName& nameOf(const core::Tournament& tournament, int entrant) {
  return tournament.roster[static_cast<std::size_t>(core::firstSlotOf(tournament, entrant))];
}

// Returns a list because several entrants can match one name; an empty list makes addEveryPair add
// nothing for that pair.
std::vector<int> entrantsNamed(const core::Tournament& tournament, const core::EntrantName& name) {
  std::vector<int> found;
  for (int x = 0; x < core::tableEntrantCount(tournament); ++x) {
    const core::EntrantName& slot = nameOf(tournament, x);
    if (!core::isByeEntry(slot) && core::sameEntrantName(slot, name)) found.push_back(x);
  }
  return found;
}

// When both lists are the same group, members 2 and 5 give (2, 5) twice, once from each side; a !=
// b keeps an entrant from being paired with itself.
void addEveryPair(std::vector<Pair>& pairs, const std::vector<int>& first,
                  const std::vector<int>& second) {
  for (int a : first)
    for (int b : second)
      if (a != b) pairs.push_back({std::min(a, b), std::max(a, b)});
}

}  // namespace

std::vector<Pair> forbiddenEntrantPairs(const core::Tournament& tournament) {
  const core::ForbiddenPairs& forbidden = tournament.forbidden;
  std::vector<Pair> pairs;
  if (forbidden.empty()) return pairs;
  for (const core::ForbiddenPair& pair : forbidden.pairs)
    addEveryPair(pairs, entrantsNamed(tournament, pair.names[0]),
                 entrantsNamed(tournament, pair.names[1]));
  for (const core::EntrantTag& tag : forbidden.groups) {
    std::vector<int> members;
    for (int x = 0; x < core::tableEntrantCount(tournament); ++x)
      if (core::entrantTag(nameOf(tournament, x)) == tag) members.push_back(x);
    addEveryPair(pairs, members, members);
  }
  // std::unique drops only neighbouring equals, so the sort must come first. changeWarnings also
  // searches the result by halves in this same order, black and then white.
  std::ranges::sort(pairs, [](const Pair& p, const Pair& q) {
    return p.black != q.black ? p.black < q.black : p.white < q.white;
  });
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

}  // namespace palvio::pairing
