#include "reports/rating_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_result.h"
#include "core/player_name.h"
#include "core/slot_text.h"
#include "core/withdrawals.h"
#include "reports/report_inputs.h"
#include "reports/text_format.h"

namespace palvio::reports {

namespace {

constexpr std::size_t kOpponentNameWidth = 29;
constexpr int kCommonDifference = 64;
// "   name : ", then the difference as "%+2d" prints an int and "\r\n".
constexpr std::size_t kGameLineMost = 3 + kOpponentNameWidth + 3 + 11 + 2;

// Per slot: out in `round` by a withdrawal (individual events only: a team's players are rated
// on every board game they played).
std::vector<bool> outInRound(const core::Tournament& state, int round) {
  std::vector<bool> out(static_cast<std::size_t>(entrantSlots(state)), false);
  if (state.teamMode == core::TeamMode::kTeams) return out;
  const int count = core::withdrawalCount(state.withdrawals);
  for (int i = 0; i < count; ++i) {
    const auto& entry = state.withdrawals.entries[static_cast<std::size_t>(i)];
    if (isEntrantSlot(state, entry.entrant) && core::coversRound(state.withdrawals, i, round))
      out[static_cast<std::size_t>(entry.entrant)] = true;
  }
  return out;
}

struct CountedGame {
  int opponent;
  int difference;
};

// Every player's counted games, gathered in one pass over the rounds so that each round file
// is read once; a player's games come out in the order a reading of the rounds for that player
// alone would give them.
std::vector<std::vector<CountedGame>> countedGames(const core::Tournament& state,
                                                   const std::vector<ReportedRound>& rounds,
                                                   const std::vector<bool>& isBye) {
  std::vector<std::vector<CountedGame>> games(static_cast<std::size_t>(entrantSlots(state)));
  for (auto& player : games) player.reserve(rounds.size());
  for (const ReportedRound& reported : rounds) {
    const std::vector<bool> out = outInRound(state, reported.number);
    auto count = [&](int player, int opponent, int difference) {
      const auto p = static_cast<std::size_t>(player);
      const auto o = static_cast<std::size_t>(opponent);
      if (out[p] || out[o] || isBye[o]) return;
      games[p].push_back({opponent, difference});
    };
    for (const auto& game : reported.games) {
      if (!isEntrantSlot(state, game.black) || !isEntrantSlot(state, game.white)) continue;
      const core::GameResult result = core::decodeGameResult(game);
      // A game not played is rated for nobody.
      if (result.isUnplayed()) continue;
      const int difference = result.blackDifference();
      count(game.white, game.black, -difference);
      count(game.black, game.white, difference);
    }
  }
  return games;
}

// Individual: every slot; team: the board-1 players of all teams, then board 2, then board 3.
std::vector<int> playerOrder(const core::Tournament& state) {
  std::vector<int> order;
  const int slots = entrantSlots(state);
  if (state.teamMode == core::TeamMode::kIndividual) {
    for (int slot = 0; slot < slots; ++slot) order.push_back(slot);
    return order;
  }
  for (int board = 1; board <= 3; ++board)
    for (int slot = board; slot < slots; slot += 4) order.push_back(slot);
  return order;
}

}  // namespace

std::string buildRatingReport(const core::Tournament& state) {
  const std::vector<ReportedRound> rounds = reportedRounds(state);
  const auto slots = static_cast<std::size_t>(entrantSlots(state));
  std::vector<bool> isBye(slots);
  // "   name : " of every slot as an opponent, made once for all its game lines.
  std::vector<ShortText> opponentText(slots);
  for (std::size_t slot = 0; slot < slots; ++slot) {
    isBye[slot] = core::isByeEntry(state.roster[slot]);
    std::string text = "   ";
    text += core::ratedNameText(core::slotText(state.roster[slot], kOpponentNameWidth));
    text += " : ";
    opponentText[slot] = ShortText(text);
  }
  const auto games = countedGames(state, rounds, isBye);
  // The end of a game line ("+12\r\n") for every difference a real game can have.
  auto differenceEnd = [](int difference) {
    std::string end;
    appendNumber(end, difference, 2, true);
    end += "\r\n";
    return ShortText(end);
  };
  std::vector<ShortText> differenceEnds;
  for (int difference = -kCommonDifference; difference <= kCommonDifference; ++difference)
    differenceEnds.push_back(differenceEnd(difference));

  std::string out;
  std::size_t lines = 4;
  std::size_t mostGames = 0;
  for (const auto& player : games) {
    lines += 5 + player.size();
    mostGames = std::max(mostGames, player.size());
  }
  // Room for the whole text, so that a long tournament's is not copied again as it grows, and
  // for the room the last player's games are written into.
  out.reserve(lines * (kRatingSeparator.size() + 2) + kGameLineMost * mostGames + kShortTextSize);
  appendReportHeading(out, state);
  for (int player : playerOrder(state)) {
    const auto slot = static_cast<std::size_t>(player);
    if (isBye[slot]) continue;
    out += kRatingSeparator;
    out += "\r\n";
    out += core::ratedNameText(core::slotText(state.roster[slot]));
    out += "\r\n";
    out += kRatingSeparator;
    out += "\r\n";
    char* at = openRoom(out, games[slot].size() * kGameLineMost);
    for (const auto& game : games[slot]) {
      at = opponentText[static_cast<std::size_t>(game.opponent)].putAt(at);
      const int common = game.difference + kCommonDifference;
      if (common >= 0 && common <= 2 * kCommonDifference)
        at = differenceEnds[static_cast<std::size_t>(common)].putAt(at);
      else
        at = differenceEnd(game.difference).putAt(at);
    }
    closeRoom(out, at);
    out += kRatingSeparator;
    out += "\r\n\r\n\r\n";
  }
  return out;
}

}  // namespace palvio::reports
