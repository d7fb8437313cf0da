/*
 * Answers the pages' questions by reading SiteInput afresh on each call, keeping no state. seatOf
 * finds an entrant's game, and the Seat it returns is what resultOf, ownDiscs and discsShown work
 * from. Seats, spans and round pointers refer into the input's own vectors, so they hold only as
 * long as those vectors are left unchanged.
 */
#include "web/site_facts.h"

#include <algorithm>

#include "core/game_result.h"
#include "web/site_changes.h"

namespace palvio::web {

std::optional<Seat> seatOf(const SiteRound& round, int entrant) {
  // round.seats maps an entrant to the index of its game, with a negative value for none, so no
  // search through the games is needed.
  if (entrant < 0 || static_cast<std::size_t>(entrant) >= round.seats.size()) return std::nullopt;
  const int index = round.seats[static_cast<std::size_t>(entrant)];
  if (index < 0) return std::nullopt;
  const core::PairingRecord& game = round.games[static_cast<std::size_t>(index)];
  const bool black = game.black == entrant;
  return Seat{index, black ? game.white : game.black, black, &game};
}

int resultOf(const SiteInput& input, const SiteRound& round, int entrant, const Seat& seat) {
  if (input.teamMode) {
    const auto index = static_cast<std::size_t>(entrant);
    // Taking 1 off the match points gives the sign wanted: 2 points give 1, 1 gives 0 and 0 gives
    // -1. An entrant without a score gets 0.
    return index < round.scores.size() ? round.scores[index].points - 1 : 0;
  }
  const core::GameResult result = core::decodeGameResult(*seat.game);
  return seat.black ? result.blackOutcome() : result.whiteOutcome();
}

std::vector<const core::PairingRecord*> boardsOf(const SiteRound& round, int match) {
  std::vector<const core::PairingRecord*> boards;
  // Boards lie three to a match: match 2 takes boards 6 to 8 and needs nine held. A match with one
  // or two boards gives none, so callers get three or nothing.
  const auto first = static_cast<std::size_t>(3 * match);
  if (first + 3 > round.boards.size()) return boards;
  for (std::size_t b = first; b < first + 3; ++b) boards.push_back(&round.boards[b]);
  return boards;
}

int ownDiscs(const SiteInput& input, const SiteRound& round, const Seat& seat, bool forBlack) {
  if (!input.teamMode)
    return forBlack ? core::decodeGameResult(*seat.game).blackDiscs()
                    : core::decodeGameResult(*seat.game).whiteDiscs();
  // Team A plays black on boards 1 and 3, white on board 2.
  int discs = 0;
  const auto boards = boardsOf(round, seat.index);
  for (std::size_t b = 0; b < boards.size(); ++b) {
    // For team B forBlack is false: on board 2 both flags are false, so its black discs count, and
    // on boards 1 and 3 its white ones.
    const bool teamABlack = b != 1;
    const bool black = teamABlack == forBlack;
    const core::GameResult result = core::decodeGameResult(*boards[b]);
    discs += black ? result.blackDiscs() : result.whiteDiscs();
  }
  return discs;
}

std::string discsShown(const SiteInput& input, const SiteRound& round, const Seat& seat,
                       bool forBlack) {
  // The mark is for individual games alone; a team match shows the sum of its boards even if one
  // of them was not played.
  if (!input.teamMode && core::decodeGameResult(*seat.game).isUnplayed()) return "F";
  return std::to_string(ownDiscs(input, round, seat, forBlack));
}

const SiteRound* latestStandings(const SiteInput& input) {
  for (auto round = input.rounds.rbegin(); round != input.rounds.rend(); ++round)
    if (round->complete) return &*round;
  return nullptr;
}

const SiteRound* standingsBy(const SiteInput& input, int round) {
  for (auto held = input.rounds.rbegin(); held != input.rounds.rend(); ++held)
    if (held->complete && held->number <= round) return &*held;
  return nullptr;
}

std::vector<RoundBlock> earlierBlocks(const SiteInput& input) {
  std::vector<RoundBlock> blocks;
  if (input.rounds.empty()) return blocks;
  // With 101 rounds the last block starts at 101, giving 1-50 and 51-100. With 50 rounds it starts
  // at 1 and the list is empty.
  for (int first = 1; first < blockStart(input.rounds.back().number); first += kRoundsPerBlock)
    blocks.push_back({first, first + kRoundsPerBlock - 1});
  return blocks;
}

// input.rounds[r - 1] is round r.
std::span<const SiteRound> roundsOf(const SiteInput& input, RoundBlock block) {
  const auto count = static_cast<int>(input.rounds.size());
  // The clamps cut a block to the rounds held and keep the length from going negative. With 30
  // rounds, block 1-50 gives rounds 1 to 30; block 51-100 gives first 31 and last 30, an empty
  // span.
  const int first = std::clamp(block.first, 1, count + 1);
  const int last = std::clamp(block.last, first - 1, count);
  return std::span(input.rounds)
      .subspan(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::span<const SiteRound> currentBlock(const SiteInput& input) {
  if (input.rounds.empty()) return {};
  return roundsOf(input, {blockStart(input.rounds.back().number), input.rounds.back().number});
}

const SiteRound* roundInPlay(const SiteInput& input) {
  return input.rounds.empty() || input.rounds.back().complete ? nullptr : &input.rounds.back();
}

std::vector<int> positionsIn(const SiteInput& input, const SiteRound& round) {
  std::vector<int> positions(static_cast<std::size_t>(input.entrantCount), -1);
  for (std::size_t p = 0; p < round.ranking.size(); ++p) {
    const int entrant = round.ranking[p].entrant;
    // The ranking may name an entrant outside the field; it is passed over, as it has no place in
    // the vector.
    if (entrant >= 0 && entrant < input.entrantCount)
      positions[static_cast<std::size_t>(entrant)] = static_cast<int>(p);
  }
  return positions;
}

bool isRoundRobin(const SiteInput& input) {
  // One round-robin round makes the whole tournament count as such. With no rounds the answer is
  // false, so tournamentKind names the Swiss system.
  return std::any_of(input.rounds.begin(), input.rounds.end(),
                     [](const SiteRound& round) { return round.roundRobin; });
}

std::string tournamentKind(const SiteInput& input) {
  std::string kind = input.teamMode ? "Torneo a squadre" : "Torneo individuale";
  kind += isRoundRobin(input) ? ", accoppiamenti all'italiana" : ", sistema Italo-Svizzero";
  return kind;
}

int roundsPlayed(const SiteInput& input) {
  return static_cast<int>(std::count_if(input.rounds.begin(), input.rounds.end(),
                                        [](const SiteRound& round) { return round.complete; }));
}

}  // namespace palvio::web
