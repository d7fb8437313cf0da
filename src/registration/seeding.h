// Seeding the entrant list before the first round: the entrants in order of their rating in
// the player database, the strongest first, so that a first round in entry order or by halves
// pairs by strength. The ratings are those of the name list the look-up shows (the head of
// Palvio.DBA that start-up reads).
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/tournament_state.h"
#include "registration/name_database.h"

namespace palvio::registration {

// The rating of `name`: that of the first database name (in file order) whose first 22
// characters are the name's, ignoring ASCII case, as the rating run finds a player. Nothing
// for a name the list does not hold, or the BYE.
class RatingIndex {
 public:
  explicit RatingIndex(const NameList& names);
  std::optional<int> ratingOf(const core::EntrantName& name) const;

 private:
  std::vector<std::pair<std::string, int>> keys_;  // sorted by key, one per key
};

// The entrants 0 .. entrants - 1 in seeding order (order[k] is the entrant that comes to place
// k): those with a rating by rating, the highest first, then those without one; each kind in
// the order they have, equal ratings too. A team's rating is the mean of its boards' ratings,
// over the boards the database holds; a team none of whose boards it holds has none.
std::vector<int> ratingOrder(const core::TournamentState& state, const NameList& names,
                             int entrants);

// The order that puts the entrants back where they stood before `order` moved them.
std::vector<int> inverseOrder(std::span<const int> order);

// Moves the roster slots of entrants 0 .. order.size() - 1 (four per team): entrant order[k]
// comes to place k.
void arrangeEntrants(core::TournamentState& state, std::span<const int> order);

}  // namespace palvio::registration
