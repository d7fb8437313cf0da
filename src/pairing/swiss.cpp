#include "pairing/swiss.h"

#include <algorithm>

#include "pairing/exhaustive_search.h"

namespace palvio::pairing {

namespace {

bool isUsed(const UsedFlags& used, int x) {
  return used[static_cast<std::size_t>(x)] != 0;
}
void markUsed(UsedFlags& used, int x) {
  used[static_cast<std::size_t>(x)] = 1;
}

// Puts A and D into slot p by exchanging partners with the pair in slot k.
bool exchangeWith(const SwissField& field, PairingSlots& slots, int p, int k, int a, int d) {
  auto& earlier = slots[static_cast<std::size_t>(k)];
  const int x = earlier.black;
  const int y = earlier.white;
  if (mayMeet(field, a, x) && mayMeet(field, d, y)) {
    slots[static_cast<std::size_t>(p)] = {a, x};
    earlier = {d, y};
    return true;
  }
  if (mayMeet(field, d, x) && mayMeet(field, a, y)) {
    slots[static_cast<std::size_t>(p)] = {d, x};
    earlier = {a, y};
    return true;
  }
  return false;
}

// The most recent whites of a and b before the latest round in which they differ; equal when
// they never differ. Only rounds where one of them had a white can change the answer, so the
// walk jumps from one such round to the next instead of stepping one round at a time.
void walkBackToDifferentWhites(const SwissField& field, int a, int b, int& lastA, int& lastB) {
  while (lastA == lastB && lastA > 0) {
    const int before = lastA;
    lastA = whiteHistory(field, a, before).lastRound;
    lastB = whiteHistory(field, b, before).lastRound;
  }
}

bool blackShouldSwap(const SwissField& field, int a, int b) {
  const int round = field.round;
  const WhiteHistory whitesA = whiteHistory(field, a, round);
  const WhiteHistory whitesB = whiteHistory(field, b, round);
  int lastA = whitesA.lastRound;
  int lastB = whitesB.lastRound;
  bool swap = false;
  if (isWithdrawnBy(field, a, round)) {
    swap = true;
  } else if (whitesA.games < whitesB.games) {
    swap = true;
  } else if (whitesA.games == whitesB.games) {
    if (lastA < lastB) swap = true;
    if (lastA == lastB) {
      walkBackToDifferentWhites(field, a, b, lastA, lastB);
      if (lastA < lastB) swap = true;
    }
  }
  // Also reached when the white counts differ but both last whites fall in the same round.
  if (lastA == lastB) {
    const int pointsA = field.points[static_cast<std::size_t>(a)];
    const int pointsB = field.points[static_cast<std::size_t>(b)];
    if (pointsA < pointsB) swap = true;
    if (pointsA == pointsB &&
        field.rankOf[static_cast<std::size_t>(a)] > field.rankOf[static_cast<std::size_t>(b)])
      swap = true;
  }
  return swap;
}

}  // namespace

int firstUnpaired(const SwissField& field, const UsedFlags& used) {
  for (int x : field.order)
    if (!isUsed(used, x)) return x;
  return -1;
}

int firstOpponent(const SwissField& field, const UsedFlags& used, int a) {
  for (int x : field.order)
    if (!isUsed(used, x) && mayMeet(field, a, x)) return x;
  return -1;
}

int placeWithdrawnBlock(const SwissField& field, UsedFlags& used, PairingSlots& slots) {
  int last = static_cast<int>(slots.size()) - 1;
  const auto& listed = field.withdrawnInOrder;
  for (auto k = listed.size(); k > 1; k -= 2) {
    const int black = listed[k - 1];
    const int white = listed[k - 2];
    slots[static_cast<std::size_t>(last)] = {black, white};
    markUsed(used, black);
    markUsed(used, white);
    --last;
  }
  return last;
}

GreedyResult pairGreedily(const SwissField& field, PairingSlots& slots) {
  UsedFlags used(static_cast<std::size_t>(field.entrantCount), 0);
  const int last = placeWithdrawnBlock(field, used, slots);
  const bool inLimitRound = field.round == limitRound(field);
  for (int p = 0; p <= last; ++p) {
    // The entrants still free are even in number, so A and D below always exist; a field
    // that breaks that (damaged files) is reported impossible rather than indexed with -1.
    const int a = firstUnpaired(field, used);
    if (a < 0) return GreedyResult::kImpossible;
    markUsed(used, a);
    const int b = firstOpponent(field, used, a);
    if (b != -1) {
      markUsed(used, b);
      slots[static_cast<std::size_t>(p)] = {a, b};
      continue;
    }
    const int d = firstUnpaired(field, used);
    if (d < 0) return GreedyResult::kImpossible;
    markUsed(used, d);
    const int lowestTried = inLimitRound ? p - 1 : 0;
    bool repaired = false;
    for (int k = p - 1; k >= lowestTried && k >= 0 && !repaired; --k)
      repaired = exchangeWith(field, slots, p, k, a, d);
    if (!repaired) return inLimitRound ? GreedyResult::kImpossible : GreedyResult::kNeedsSearch;
  }
  return GreedyResult::kPaired;
}

void allocateColours(const SwissField& field, PairingSlots& slots) {
  for (Pair& pair : slots) {
    // The bye and withdrawn entrants stay second against an active opponent.
    if (blackShouldSwap(field, pair.black, pair.white) &&
        !isWithdrawnBy(field, pair.white, field.round))
      std::swap(pair.black, pair.white);
  }
}

std::optional<PairingSlots> pairSwissRound(const SwissField& field) {
  const int n = field.entrantCount;
  if (n < 2 || n % 2 != 0 || n > core::kMaxPlayers) return std::nullopt;
  PairingSlots slots(static_cast<std::size_t>(n / 2));
  switch (pairGreedily(field, slots)) {
    case GreedyResult::kPaired:
      break;
    case GreedyResult::kNeedsSearch:
      if (!searchPairings(field, slots)) return std::nullopt;
      break;
    case GreedyResult::kImpossible:
      return std::nullopt;
  }
  allocateColours(field, slots);
  return slots;
}

}  // namespace palvio::pairing
