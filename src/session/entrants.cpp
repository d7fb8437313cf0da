#include "session/entrants.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/data_files.h"
#include "core/round_fields.h"
#include "core/withdrawals.h"
#include "platform/file_group.h"
#include "registration/field_completion.h"
#include "registration/late_entries.h"
#include "screens/registration/entry_screen.h"
#include "session/load_tournament.h"
#include "session/tournament_update.h"

namespace palvio::session {

void enterEntrants(console::Console& console, core::TournamentState& state,
                   platform::DataDir& files, screens::LookupState& lookup) {
  const int entrantsBefore = state.entrantCount;
  const screens::EntrantSaves saves{
      // The list is saved whole again on leaving, which is the save that must succeed.
      .keepRows = [&](int slots) { std::ignore = core::writeRosterFile(state, files, slots); },
      .saveField =
          [&](int initialSlots, int& slots) {
            const bool late = state.lastRound > 0 && slots > initialSlots;
            const bool drawPoints = late && screens::askLateEntrantsDrawPoints(console);
            return saveEntrants(state, files, initialSlots, slots, drawPoints);
          }};
  screens::entryScreen(console, state, lookup, saves);
  // A field of another size deletes every round.
  if (static_cast<int>(state.rounds.size()) > state.lastRound)
    state.rounds.resize(static_cast<std::size_t>(std::max<int>(state.lastRound, 0)));
  // Late entrants: the standings of the round shown take them in, at the points of the rounds
  // they missed, and the next round pairs them there.
  if (state.lastRound > 0 && state.entrantCount > entrantsBefore) showLastRound(state);
  keepReportsTrue(state, files);
}

bool saveLateEntrants(core::TournamentState& state, platform::DataDir& files, int& slotCount,
                      bool drawPoints) {
  const std::optional<registration::LateField> grown =
      registration::lateField(state, slotCount, drawPoints);
  if (!grown) return false;
  // Palvio2.Dat is the commit point: until it names every late entrant, the loader takes the
  // field of the rounds played (core::readTournament), whatever Palvio1.Dat already holds.
  const std::string fields = core::roundFieldsBytes(grown->roundFields);
  const std::string roster = core::rosterFileBytes(state, grown->slots);
  const std::string terms = core::withdrawalTermsBytes(grown->withdrawals);
  const std::string withdrawals = core::withdrawalFileBytes(grown->withdrawals);
  platform::FileGroup save;
  save.replace(files, core::kRoundFieldsFile, fields)
      .replace(files, core::kRosterFile, roster)
      .replace(files, core::kWithdrawalTermsFile, terms)
      .replace(files, core::kWithdrawalFile, withdrawals);
  if (!save.save()) return false;
  std::copy(grown->slots.begin(), grown->slots.end(), state.roster.begin());
  slotCount = static_cast<int>(grown->slots.size());
  state.withdrawals = grown->withdrawals;
  state.roundFields = grown->roundFields;
  if (grown->byeAdded) state.byeMode = core::byeModeFor(state.teamMode);
  return true;
}

bool saveEntrants(core::TournamentState& state, platform::DataDir& files, int initialSlots,
                  int& slotCount, bool drawPoints) {
  const int listed = slotCount;
  if (state.lastRound > 0 && listed > initialSlots)
    return saveLateEntrants(state, files, slotCount, drawPoints);
  if (state.lastRound == 0) slotCount = registration::completeField(state, listed);
  if (listed != initialSlots) {
    if (!core::deleteRoundFiles(files, 1)) {
      state.lastRound = static_cast<std::int16_t>(core::countRoundFiles(files));
      return false;
    }
    state.lastRound = 0;
    state.roundFields.clear();
  }
  // While round files stay, the withdrawals made in their rounds still hold; once late entries
  // have grown the field, the list stays in the order its entries were made.
  if (state.roundFields.empty())
    registration::rebuildWithdrawals(state, slotCount / core::slotsPerEntrant(state),
                                     state.lastRound > 0);
  // Palvio2.Dat is the commit point: a roster stored without its withdrawal list would pair the
  // BYE, or a withdrawn player, as one who plays.
  const std::string roster = core::rosterFileBytes(
      state, std::span(state.roster)
                 .first(static_cast<std::size_t>(std::clamp(slotCount, 0, core::kRosterSlots))));
  const std::string withdrawals = core::withdrawalFileBytes(state.withdrawals);
  platform::FileGroup save;
  save.replace(files, core::kRosterFile, roster);
  // The returns go before the list they belong to: entries the list does not hold yet count
  // for nothing.
  const std::string terms = core::withdrawalTermsBytes(state.withdrawals);
  const bool hasTerms = core::hasTerms(state.withdrawals);
  if (hasTerms) save.replace(files, core::kWithdrawalTermsFile, terms);
  save.replace(files, core::kWithdrawalFile, withdrawals);
  if (!save.save()) return false;
  state.resultsComplete = 1;
  // Returns left from a list that is gone would name nobody; removed all the same so that no
  // later list meets them.
  if (!hasTerms && files.exists(core::kWithdrawalTermsFile))
    std::ignore = files.removeFile(core::kWithdrawalTermsFile);
  return true;
}

}  // namespace palvio::session
