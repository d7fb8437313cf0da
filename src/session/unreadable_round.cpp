/*
 * Holds pairing back behind a round file that did not read, names that file in a notice, and on
 * request reads the whole tournament again to see whether it can go on.
 */
#include "session/unreadable_round.h"

#include <string>

#include "console/error_notice.h"
#include "core/round_file.h"
#include "core/tournament_reading.h"
#include "session/load_tournament.h"

namespace palvio::session {

bool pairingHeldBack(const core::TournamentState& state) {
  const int unreadable = state.unreadableRound();
  // Zero means no unreadable round. With currentRound 3, an unreadable round 2 or 3 holds pairing
  // back; an unreadable round 4 does not.
  return unreadable > 0 && unreadable <= state.currentRound;
}

namespace {

std::string unreadableFileLine(int round) {
  return "File " + core::roundFileName(round) + " Non Leggibile!!";
}

}  // namespace

void showUnreadableRoundNotice(console::Console& console, const core::TournamentState& state) {
  console::showErrorNotice(
      console, 23, 58,
      {unreadableFileLine(state.unreadableRound()), "Accoppiamenti non disponibili"});
}

void showUnreadableFileNotice(console::Console& console, int round) {
  console::showErrorNotice(console, 23, 58, {unreadableFileLine(round)});
}

void readUnreadableRoundAgain(Session& session) {
  core::TournamentState& state = session.state;
  core::Tournament again =
      core::readTournament(session.files, state.teamMode, state.roundRobinMode);
  if (again.unreadableRound() == 0) {
    // Every round reads now: the standings must count the one that was missing.
    state.tournament() = std::move(again);
    showLastRound(state);
    return;
  }
  // Only the rounds are taken over, so that the notice goes by this reading; the rest of the state
  // stays as it was.
  state.rounds = std::move(again.rounds);
  showUnreadableRoundNotice(session.console, state);
}

}  // namespace palvio::session
