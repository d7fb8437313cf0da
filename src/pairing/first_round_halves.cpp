#include "pairing/first_round_halves.h"

#include <algorithm>

namespace palvio::pairing {

namespace {

// Entrants of the order not yet in the withdrawn block; the bye, named by the list but left
// out of the block, stands last among them.
std::vector<int> freeInOrder(const SwissField& field, const UsedFlags& used) {
  std::vector<int> free;
  for (int x : field.order)
    if (!used[static_cast<std::size_t>(x)]) free.push_back(x);
  return free;
}

bool repairBoard(const SwissField& field, std::span<const int> top, std::vector<int>& bottom,
                 std::size_t board) {
  for (std::size_t later = board + 1; later < bottom.size(); ++later) {
    if (mayMeet(field, top[board], bottom[later]) && mayMeet(field, top[later], bottom[board])) {
      std::swap(bottom[board], bottom[later]);
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<PairingSlots> pairFirstRoundByHalves(const SwissField& field) {
  const int n = field.entrantCount;
  if (n < 2 || n % 2 != 0 || n > core::kMaxPlayers) return std::nullopt;
  PairingSlots slots(static_cast<std::size_t>(n / 2));
  UsedFlags used(static_cast<std::size_t>(n), 0);
  const int last = placeWithdrawnBlock(field, used, slots);
  std::vector<int> free = freeInOrder(field, used);
  std::optional<Pair> byePair;
  if (free.size() >= 2 && field.listed[static_cast<std::size_t>(free.back())]) {
    byePair = Pair{free[free.size() - 2], free.back()};
    free.resize(free.size() - 2);
  }
  const std::size_t boards = free.size() / 2;
  const std::span<const int> top(free.data(), boards);
  std::vector<int> bottom(free.begin() + static_cast<std::ptrdiff_t>(boards), free.end());
  for (std::size_t board = 0; board < boards; ++board) {
    if (!mayMeet(field, top[board], bottom[board]) && !repairBoard(field, top, bottom, board))
      return pairSwissRound(field);
    // Boards are numbered from 1: the top half plays black on the odd ones.
    slots[board] =
        board % 2 == 0 ? Pair{top[board], bottom[board]} : Pair{bottom[board], top[board]};
  }
  if (byePair) slots[boards] = *byePair;
  if (static_cast<int>(boards + (byePair ? 1 : 0)) != last + 1) return pairSwissRound(field);
  return slots;
}

}  // namespace palvio::pairing
