#include "session/unreadable_round.h"

#include <string>

#include "console/error_notice.h"
#include "core/data_files.h"
#include "core/round_file.h"
#include "session/load_tournament.h"

namespace palvio::session {

bool pairingHeldBack(const core::TournamentState& state) {
  return state.unreadableRound > 0 && state.unreadableRound <= state.currentRound;
}

namespace {

std::string unreadableFileLine(int round) {
  return "File " + core::roundFileName(round) + " Non Leggibile!!";
}

}  // namespace

void showUnreadableRoundNotice(console::Console& console, const core::TournamentState& state) {
  console::showErrorNotice(
      console, 23, 58,
      {unreadableFileLine(state.unreadableRound), "Accoppiamenti non disponibili"});
}

void showUnreadableFileNotice(console::Console& console, int round) {
  console::showErrorNotice(console, 23, 58, {unreadableFileLine(round)});
}

void readUnreadableRoundAgain(Session& session) {
  core::TournamentState& state = session.state;
  const int unreadable =
      core::firstUnreadableRound(session.files, state.unreadableRound, state.lastRound);
  if (unreadable == 0) {
    loadTournament(state, session.files);
    return;
  }
  state.unreadableRound = static_cast<std::int16_t>(unreadable);
  showUnreadableRoundNotice(session.console, state);
}

void forgetDeletedUnreadableRound(core::TournamentState& state) {
  if (state.unreadableRound > state.lastRound) state.unreadableRound = 0;
}

}  // namespace palvio::session
