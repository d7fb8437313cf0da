/*
 * Records withdrawals, absences and returns chosen on the withdrawal screen. Each of the three
 * recorders asks the pairing code for a changed copy of the withdrawal list, saves it, and only
 * then puts it into the tournament, so a refusal or a failed save leaves memory as it was. The
 * ranking and the reports follow last, because they must reflect the new list.
 */
#include "session/withdrawal.h"

#include <optional>
#include <span>
#include <string>

#include "core/data_files.h"
#include "core/game_result.h"
#include "core/round_draft.h"
#include "core/withdrawals.h"
#include "pairing/withdrawal_record.h"
#include "platform/file_group.h"
#include "screens/pairing/withdrawal_screen.h"
#include "session/tournament_update.h"
#include "standings/scored_games.h"
#include "standings/standings.h"

namespace palvio::session {

namespace {

// The round's games with the entrant's game, when it has one against an opponent still in
// play, not played and won by that opponent.
std::array<core::PairingRecord, core::kPairingSlots> withGameForfeited(
    const core::TournamentState& state, const core::WithdrawalList& list, int entrant) {
  // Works on a copy, so the tournament's own games stay untouched until the files are saved.
  std::array<core::PairingRecord, core::kPairingSlots> pairings = state.pairings;
  const standings::GameRange games = standings::scoredGames(state);
  using Kind = core::GameResult::Kind;
  for (int g = games.first; g < games.end; ++g) {
    core::PairingRecord& game = pairings[static_cast<std::size_t>(g)];
    // Finds the other side, or -1 when the entrant is not in this game. For entrant 7 in a game of
    // black 7 against white 12 the opponent is 12, and white is given the win below.
    const int opponent = game.black == entrant   ? game.white
                         : game.white == entrant ? game.black
                                                 : -1;
    // The -1 is turned away before the list is searched. A game against an opponent already out by
    // this round stays as it is, since there is nobody in play to award it to.
    if (opponent < 0 || core::isWithdrawnBy(list, opponent, state.currentRound)) continue;
    core::encodeGameResult(
        core::GameResult::unplayed(game.black == entrant ? Kind::kUnplayedWhiteWins
                                                         : Kind::kUnplayedBlackWins),
        game);
  }
  return pairings;
}

// The ranking of the standings shown, for the withdrawal list as it stands now.
void rankAgain(core::TournamentState& state) {
  // While round 5 is unconfirmed, the standings held are those after round 4, so the ranking is
  // made for 4; once it is confirmed, for 5.
  const int round = state.resultsComplete == 1 ? state.currentRound : state.currentRound - 1;
  // Only the entrants of the table are ranked; the entries of the ranking beyond them keep their
  // contents.
  const auto byEntrant =
      std::span(state.standings).first(static_cast<std::size_t>(core::tableEntrantCount(state)));
  const auto ranking = standings::rankStandings(state, round, byEntrant);
  std::copy(ranking.begin(), ranking.end(), state.ranking.begin());
}

}  // namespace

void withdrawEntrant(console::Console& console, core::TournamentState& state,
                     platform::DataDir& files) {
  screens::withdrawEntrant(
      console, state,
      {.withdraw = [&](int entrant) { return recordWithdrawal(state, files, entrant); },
       .bringBack = [&](int entrant) { return recordReturn(state, files, entrant); },
       .markAbsent =
           [&](int entrant, bool drawPoints) {
             return recordAbsence(state, files, entrant, drawPoints);
           }});
}

bool recordWithdrawal(core::TournamentState& state, platform::DataDir& files, int entrant) {
  const std::optional<core::WithdrawalList> list = pairing::withWithdrawal(state, entrant);
  if (!list) return false;
  const std::string withdrawals = core::withdrawalFileBytes(*list);
  // With the round confirmed its games stand, and the list is the only file to change.
  if (state.resultsComplete == 1) {
    if (!files.replaceFile(core::kWithdrawalFile, withdrawals)) return false;
  } else {
    // Withdrawn from a round already paired: the game there is not played. The draft holds it
    // as if typed; the list is the commit point.
    const auto pairings = withGameForfeited(state, *list, entrant);
    // Built from the forfeited copy, not from state.pairings, which still holds the old game here.
    const std::string draft = core::roundFileBytes(state, pairings, state.roundRobinMode);
    const std::string draftName = core::draftFileName(state.currentRound);
    platform::FileGroup save;
    save.replace(files, draftName, draft).replace(files, core::kWithdrawalFile, withdrawals);
    if (!save.save()) return false;
    // Memory takes the forfeited game only now, when both the draft and the list are saved.
    state.pairings = pairings;
  }
  state.withdrawals = *list;
  pairing::moveWithdrawnToRankingEnd(state);
  keepReportsTrue(state, files);
  return true;
}

bool recordAbsence(core::TournamentState& state, platform::DataDir& files, int entrant,
                   bool drawPoints) {
  const std::optional<core::WithdrawalList> list = pairing::withAbsence(state, entrant, drawPoints);
  if (!list) return false;
  // The terms first: until the list holds the new entry, its terms count for nothing.
  const std::string terms = core::withdrawalTermsBytes(*list);
  const std::string withdrawals = core::withdrawalFileBytes(*list);
  platform::FileGroup save;
  save.replace(files, core::kWithdrawalTermsFile, terms)
      .replace(files, core::kWithdrawalFile, withdrawals);
  if (!save.save()) return false;
  state.withdrawals = *list;
  pairing::moveWithdrawnToRankingEnd(state);
  keepReportsTrue(state, files);
  return true;
}

bool recordReturn(core::TournamentState& state, platform::DataDir& files, int entrant) {
  const std::optional<core::WithdrawalList> list = pairing::withReturn(state, entrant);
  if (!list) return false;
  // Only the terms file is written: the return round is kept there, and the withdrawal entry
  // itself stays in the list.
  if (!files.replaceFile(core::kWithdrawalTermsFile, core::withdrawalTermsBytes(*list)))
    return false;
  state.withdrawals = *list;
  // Moving players to the end cannot lift one back up, so the whole ranking is sorted again. It
  // reads state.withdrawals, so the new list must already be assigned.
  rankAgain(state);
  keepReportsTrue(state, files);
  return true;
}

}  // namespace palvio::session
