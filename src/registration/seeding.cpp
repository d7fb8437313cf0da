/*
 * Orders entrants by looking their names up in a sorted index of the database names, then moves
 * their roster slots to match. ratingOrder only computes the order and leaves the state alone;
 * arrangeEntrants applies it. Passing the same order through inverseOrder and arranging again
 * undoes the move. Database names and roster names go through the same key function, so the two
 * sides compare alike.
 */
#include "registration/seeding.h"

#include <algorithm>
#include <string>

#include "core/player_name.h"
#include "text/case_fold.h"

namespace palvio::registration {

namespace {

// The first 22 characters folded; the end of a short text (a NUL) reads as spaces, as the
// database's short lines are padded.
std::string keyOf(const core::EntrantName& name) {
  std::string key(core::kPlayerNameWidth, ' ');
  for (std::size_t i = 0; i < core::kPlayerNameWidth && name.text[i] != '\0'; ++i)
    key[i] = text::upperAscii(name.text[i]);
  return key;
}

// A rating summed over the entrant's rated players, and how many they are.
struct Strength {
  long sum = 0;
  int rated = 0;
};

Strength strengthOf(const core::TournamentState& state, const RatingIndex& index, int entrant) {
  Strength strength;
  const bool team = state.teamMode == core::TeamMode::kTeams;
  // A team's slots run over boards 1 to 3 only, so its remaining slot is never looked up as a
  // player.
  const int first = team ? core::boardSlot(entrant, 1) : entrant;
  const int last = team ? core::boardSlot(entrant, 3) : entrant;
  for (int slot = first; slot <= last; ++slot) {
    if (const std::optional<int> rating =
            index.ratingOf(state.roster[static_cast<std::size_t>(slot)])) {
      // A listed name with rating 0 still counts as rated and lowers a team's mean.
      strength.sum += *rating;
      ++strength.rated;
    }
  }
  return strength;
}

// Higher mean first, compared without rounding.
bool stronger(const Strength& a, const Strength& b) {
  // Cross-multiplied means: 3301 over 2 boards beats 4950 over 3, since 3301 * 3 = 9903 exceeds
  // 4950 * 2 = 9900, where integer division would give 1650 for both. Both sides need a rated
  // player, or the products are 0 and nothing ranks higher.
  return a.sum * b.rated > b.sum * a.rated;
}

}  // namespace

RatingIndex::RatingIndex(const NameList& names) {
  const int count = std::clamp<int>(names.nameCount, 0, core::kNameSlots);
  keys_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    // The empty name a final line break gives matches nothing.
    if (names.nameDatabase[slot].text[0] == '\0') continue;
    keys_.emplace_back(keyOf(names.nameDatabase[slot]), names.ratings[slot]);
  }
  // Stable, so that of two lines with one key the first in the file is kept.
  const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(keys_.begin(), keys_.end(), byKey);
  // unique drops only neighbours with equal keys, so it relies on the sort above.
  keys_.erase(std::unique(keys_.begin(), keys_.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              keys_.end());
}

std::optional<int> RatingIndex::ratingOf(const core::EntrantName& name) const {
  if (core::isByeEntry(name)) return std::nullopt;
  const std::string key = keyOf(name);
  const auto found = std::lower_bound(
      keys_.begin(), keys_.end(), key,
      [](const auto& entry, const std::string& wanted) { return entry.first < wanted; });
  // lower_bound stops at the first key not below the wanted one, which may be another name, hence
  // the equality test.
  if (found == keys_.end() || found->first != key) return std::nullopt;
  return found->second;
}

std::vector<int> ratingOrder(const core::TournamentState& state, const NameList& names,
                             int entrants) {
  const RatingIndex index(names);
  std::vector<Strength> strengths;
  std::vector<int> order;
  for (int entrant = 0; entrant < entrants; ++entrant) {
    strengths.push_back(strengthOf(state, index, entrant));
    order.push_back(entrant);
  }
  std::ranges::stable_sort(order, [&](int a, int b) {
    const Strength& sa = strengths[static_cast<std::size_t>(a)];
    const Strength& sb = strengths[static_cast<std::size_t>(b)];
    // Unrated entrants are split off first; through stronger() they would tie with everyone and
    // the sort would have no consistent order.
    if ((sa.rated > 0) != (sb.rated > 0)) return sa.rated > 0;
    return sa.rated > 0 && stronger(sa, sb);
  });
  return order;
}

// `order` must hold each of 0 .. size - 1 once: {2, 0, 1} gives {1, 2, 0}.
std::vector<int> inverseOrder(std::span<const int> order) {
  std::vector<int> inverse(order.size());
  for (std::size_t place = 0; place < order.size(); ++place)
    inverse[static_cast<std::size_t>(order[place])] = static_cast<int>(place);
  return inverse;
}

void arrangeEntrants(core::TournamentState& state, std::span<const int> order) {
  const int per = core::slotsPerEntrant(state);
  // Reads come from a copy, since a swap done in place would overwrite slots still to be read.
  const auto roster = state.roster;
  for (std::size_t place = 0; place < order.size(); ++place)
    for (int i = 0; i < per; ++i)
      state.roster[place * static_cast<std::size_t>(per) + static_cast<std::size_t>(i)] =
          roster[static_cast<std::size_t>(order[place] * per + i)];
}

}  // namespace palvio::registration
