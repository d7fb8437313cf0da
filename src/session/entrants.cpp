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

namespace {

// The field's files in one save: Palvio6.Dat when `fields` is given (a late entry), Palvio1.Dat,
// Palvio5.Dat while some withdrawal has terms, then Palvio2.Dat, the commit point. A roster
// stored without its withdrawal list would pair the BYE, or a withdrawn or late entrant, as one
// who plays; the loader takes the late entrants only once the list names them, and returns the
// list does not hold yet count for nothing.
bool saveFieldFiles(const core::Tournament& state, platform::DataDir& files,
                    std::span<const core::EntrantName> slots, const core::WithdrawalList& list,
                    const std::vector<std::int16_t>* fields) {
  const std::string fieldBytes = fields ? core::roundFieldsBytes(*fields) : std::string();
  const std::string roster = core::rosterFileBytes(state, slots);
  const std::string terms = core::withdrawalTermsBytes(list);
  const std::string withdrawals = core::withdrawalFileBytes(list);
  const bool hasTerms = core::hasTerms(list);
  platform::FileGroup save;
  if (fields) save.replace(files, core::kRoundFieldsFile, fieldBytes);
  save.replace(files, core::kRosterFile, roster);
  if (hasTerms) save.replace(files, core::kWithdrawalTermsFile, terms);
  save.replace(files, core::kWithdrawalFile, withdrawals);
  if (!save.save()) return false;
  // Returns left from a list that is gone would name nobody; removed all the same so that no
  // later list meets them.
  if (!hasTerms && files.exists(core::kWithdrawalTermsFile))
    std::ignore = files.removeFile(core::kWithdrawalTermsFile);
  return true;
}

bool saveLateEntrants(core::TournamentState& state, platform::DataDir& files, int& slotCount,
                      bool drawPoints) {
  const std::optional<registration::LateField> grown =
      registration::lateField(state, slotCount, drawPoints);
  if (!grown ||
      !saveFieldFiles(state, files, grown->slots, grown->withdrawals, &grown->roundFields))
    return false;
  std::copy(grown->slots.begin(), grown->slots.end(), state.roster.begin());
  slotCount = static_cast<int>(grown->slots.size());
  state.withdrawals = grown->withdrawals;
  state.roundFields = grown->roundFields;
  if (grown->byeAdded) state.byeMode = core::byeModeFor(state.teamMode);
  return true;
}

}  // namespace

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
  const auto slots =
      std::span(state.roster)
          .first(static_cast<std::size_t>(std::clamp(slotCount, 0, core::kRosterSlots)));
  if (!saveFieldFiles(state, files, slots, state.withdrawals, nullptr)) return false;
  state.resultsComplete = 1;
  return true;
}

}  // namespace palvio::session
