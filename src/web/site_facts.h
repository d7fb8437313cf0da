// Questions every page asks of the rounds: where an entrant sat in a round, how its game ended,
// the latest standings and an entrant's rank in them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "web/site_input.h"

namespace palvio::web {

// An entrant's game (team mode: its match) in a round.
struct Seat {
  int index = 0;       // the game's (match's) position in the round
  int opponent = 0;    // as the record names it; may be outside the field
  bool black = false;  // named first: black, or team A
  const core::PairingRecord* game = nullptr;
};
// The first game that names the entrant; nullopt when none does or it is outside the field.
std::optional<Seat> seatOf(const SiteRound& round, int entrant);

// The entrant's result in its game of a complete round: above 0 won, 0 drawn, below 0 lost
// (team mode: the match, from the round's points).
int resultOf(const SiteInput& input, const SiteRound& round, int entrant, const Seat& seat);
// The discs the entrant's side took in that game (team: the three boards' sum).
int ownDiscs(const SiteInput& input, const SiteRound& round, const Seat& seat, bool forBlack);
// The same as the pages show it: "F" (forfait) for an individual game not played.
std::string discsShown(const SiteInput& input, const SiteRound& round, const Seat& seat,
                       bool forBlack);

// The last round whose results are in; nullptr before any.
const SiteRound* latestStandings(const SiteInput& input);
// The last round when it is paired and its results are not in yet: the round in play.
const SiteRound* roundInPlay(const SiteInput& input);
// The last round at or before `round` whose results are in; nullptr before any.
const SiteRound* standingsBy(const SiteInput& input, int round);

// A block of rounds (site_changes.h, kRoundsPerBlock): its first and last round.
struct RoundBlock {
  int first = 1;
  int last = 0;
};
// The blocks before the one of the last round, each a page of its own: none in a tournament of
// up to kRoundsPerBlock rounds.
std::vector<RoundBlock> earlierBlocks(const SiteInput& input);
// The rounds of `block`; of the block of the last round (that every entrant's page and the
// crosstable list) for currentBlock.
std::span<const SiteRound> roundsOf(const SiteInput& input, RoundBlock block);
std::span<const SiteRound> currentBlock(const SiteInput& input);

// Entrant -> 0-based position in `round`'s ranking; -1 for an entrant it does not list.
std::vector<int> positionsIn(const SiteInput& input, const SiteRound& round);

// "Torneo individuale" / "Torneo a squadre", then ", sistema Italo-Svizzero" or
// ", accoppiamenti all'italiana".
std::string tournamentKind(const SiteInput& input);
bool isRoundRobin(const SiteInput& input);
int roundsPlayed(const SiteInput& input);

// The three boards of match `match`; empty when the round file holds fewer.
std::vector<const core::PairingRecord*> boardsOf(const SiteRound& round, int match);

}  // namespace palvio::web
