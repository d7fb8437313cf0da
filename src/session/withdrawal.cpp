#include "session/withdrawal.h"

#include <optional>

#include "core/data_files.h"
#include "pairing/withdrawal_record.h"
#include "screens/pairing/withdrawal_screen.h"
#include "session/tournament_update.h"

namespace palvio::session {

void withdrawEntrant(console::Console& console, core::TournamentState& state,
                     platform::DataDir& files) {
  screens::withdrawEntrant(console, state,
                           [&](int entrant) { return recordWithdrawal(state, files, entrant); });
}

bool recordWithdrawal(core::TournamentState& state, platform::DataDir& files, int entrant) {
  const std::optional<core::WithdrawalList> list = pairing::withWithdrawal(state, entrant);
  if (!list) return false;
  if (!files.replaceFile(core::kWithdrawalFile, core::withdrawalFileBytes(*list))) return false;
  state.withdrawals = *list;
  pairing::moveWithdrawnToRankingEnd(state);
  keepReportsTrue(state, files);
  return true;
}

}  // namespace palvio::session
