/*
 * Checks session::saveEntrants without a screen: how it completes the field with a BYE, and how
 * the roster, the withdrawal list and the round files change together. A test fills the roster in
 * the state, then passes the earlier slot count and the present one, which comes back as the
 * completed size. When the two differ the round files are deleted first; then Palvio1.Dat is
 * written, and Palvio2.Dat ends the save. In the failing cases the call returns false with
 * resultsComplete still 0.
 */
#include "registration/field_completion.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "entry_rig.h"
#include "fixtures/file_faults.h"
#include "session/entrants.h"

namespace palvio::registration {
namespace {

using core::EntrantName;
using core::WithdrawalEntry;
using palvio::testing::typedName;
using palvio::testing::withdrawalFile;
using testing::EntryRig;
using testing::newTournament;

// Slots from short codes: "*" a BYE slot, anything else a typed name.
std::vector<EntrantName> slotsOf(const std::vector<std::string>& codes) {
  std::vector<EntrantName> slots;
  for (const std::string& code : codes)
    slots.push_back(code == "*" ? core::byeEntrantName() : typedName(code));
  return slots;
}

// A team: its name and three boards, or the BYE team.
std::vector<std::string> team(const std::string& name) {
  // A BYE team fills four slots, each of them a BYE, so that the slots still divide into whole
  // teams.
  if (name == "*") return {"*", "*", "*", "*"};
  return {name, name + "-1", name + "-2", name + "-3"};
}

std::vector<std::string> teams(const std::vector<std::string>& names) {
  std::vector<std::string> codes;
  for (const std::string& name : names)
    for (const std::string& code : team(name)) codes.push_back(code);
  return codes;
}

// Takes out every BYE wherever it stands, closes the gaps in the old order, then adds one at the
// end if an odd number of players or teams is left.
TEST(SaveEntrants, EveryByeGoesAndAnOddFieldGetsOneAtItsEnd) {
  struct Case {
    const char* what;
    bool teamMode;
    std::vector<std::string> before;
    std::vector<std::string> after;
    std::int16_t byeMode;
    std::vector<WithdrawalEntry> withdrawals;
  };
  // In the first case eight slots less the BYE leave seven, so the new BYE lands at index 7. In
  // team mode the teams are counted, not the slots: sixteen slots less a BYE team are twelve, but
  // that is three teams, so a BYE team returns as entrant 3.
  const Case cases[] = {
      {"rows added after the BYE: it moves to the end",
       false,
       {"A", "C", "D", "E", "F", "*", "G", "H"},
       {"A", "C", "D", "E", "F", "G", "H", "*"},
       1,
       {{7, 0}}},
      {"a player deleted next to the BYE: the field is even without it",
       false,
       {"A", "C", "D", "E", "*"},
       {"A", "C", "D", "E"},
       0,
       {}},
      {"two BYEs become one", false, {"A", "*", "C", "*", "D"}, {"A", "C", "D", "*"}, 1, {{3, 0}}},
      {"a typed name that reads like the BYE is a player",
       false,
       {"A", "**-B-Y-E-**"},
       {"A", "**-B-Y-E-**"},
       0,
       {}},
      {"a BYE team in the middle",
       true,
       teams({"T1", "*", "T2", "T3"}),
       teams({"T1", "T2", "T3", "*"}),
       3,
       {{3, 0}}},
      {"a BYE team left over from an odd field",
       true,
       teams({"T1", "T2", "*", "T3"}),
       teams({"T1", "T2", "T3", "*"}),
       3,
       {{3, 0}}},
      {"a BYE team no longer needed", true, teams({"T1", "*", "T2"}), teams({"T1", "T2"}), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    rig.state = newTournament(c.teamMode);
    const std::vector<EntrantName> before = slotsOf(c.before);
    std::copy(before.begin(), before.end(), rig.state->roster.begin());
    int slots = static_cast<int>(before.size());
    // The count before and the count now are equal here. The last argument is updated by the call,
    // and the size check below depends on it.
    ASSERT_TRUE(session::saveEntrants(*rig.state, rig.files, slots, slots));

    const std::vector<EntrantName> after = slotsOf(c.after);
    EXPECT_EQ(slots, static_cast<int>(after.size()));
    EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(after));
    EXPECT_EQ(rig.dir.read("Palvio2.Dat"),
              withdrawalFile(static_cast<std::int16_t>(c.withdrawals.size()), c.withdrawals));
    EXPECT_EQ(core::byePlayerCount(rig.state->byeMode), c.byeMode);
    EXPECT_EQ(rig.state->resultsComplete, 1);
    // The slots freed at the end are blank again.
    for (std::size_t i = after.size(); i < before.size(); ++i)
      EXPECT_EQ(rig.state->roster[i].text, core::blankEntrantName().text) << i;
  }
}

TEST(SaveEntrants, AByeIsAddedOnlyWhereTheRosterFileCanHoldIt) {
  EntryRig rig;
  // 299 is odd, and the BYE takes the last slot, index 299, to reach exactly 300.
  int slots = 299;
  for (int i = 0; i < slots; ++i)
    rig.state->roster[static_cast<std::size_t>(i)] = typedName("P" + std::to_string(i));
  ASSERT_TRUE(session::saveEntrants(*rig.state, rig.files, slots, slots));
  EXPECT_EQ(slots, 300);
  EXPECT_TRUE(core::isByeEntry(rig.state->roster[299]));

  // A roster file of 75 teams, more than the entry screen accepts, has no room for a fifth
  // slot beyond the 300 the loader reads.
  EntryRig teamRig;
  teamRig.state = newTournament(true);
  slots = 300;
  for (int i = 0; i < slots; ++i)
    teamRig.state->roster[static_cast<std::size_t>(i)] = typedName("S" + std::to_string(i));
  // 75 teams are odd, but a BYE team would bring the roster to 304 slots, so the field stays as it
  // is and the mode records no BYE.
  ASSERT_TRUE(session::saveEntrants(*teamRig.state, teamRig.files, slots, slots));
  EXPECT_EQ(slots, 300);
  EXPECT_EQ(teamRig.state->byeMode, core::ByeMode::kNone);
}

TEST(SaveEntrants, WhileRoundFilesStayNobodyMovesAndLaterWithdrawalsHold) {
  EntryRig rig;
  rig.state->lastRound = 3;
  rig.dir.write("Turno.001", "1");
  const std::vector<EntrantName> roster = slotsOf({"A", "C", "D", "E", "F", "*"});
  std::copy(roster.begin(), roster.end(), rig.state->roster.begin());
  rig.state->withdrawals.count = 4;
  rig.state->withdrawals.entries[0] = {5, 0};
  rig.state->withdrawals.entries[1] = {2, 2};
  rig.state->withdrawals.entries[2] = {9, 3};  // not an entrant of this field
  // Round 4 comes after lastRound 3, yet the entry is kept, since a withdrawal may already hold
  // for the next round. Entrant 9 goes because six slots have indexes 0 to 5.
  rig.state->withdrawals.entries[3] = {4, 4};
  int slots = 6;
  ASSERT_TRUE(session::saveEntrants(*rig.state, rig.files, slots, slots));
  EXPECT_EQ(slots, 6);
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(roster));
  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), withdrawalFile(3, {{5, 0}, {2, 2}, {4, 4}}));
  EXPECT_EQ(rig.state->lastRound, 3);
  EXPECT_TRUE(rig.dir.exists("Turno.001"));
}

TEST(SaveEntrants, AChangedCountDeletesTheRoundFiles) {
  EntryRig rig;
  for (const char* name : {"Turno.001", "Turno.002"}) rig.dir.write(name, "r");
  rig.dir.write("Turno.004", "r");  // beyond the gap: not a round of this tournament
  const std::vector<EntrantName> roster = slotsOf({"A", "C", "D", "E"});
  std::copy(roster.begin(), roster.end(), rig.state->roster.begin());
  int slots = 4;
  // Three slots before and four now: the difference is what deletes the rounds. They are taken
  // from 1 upwards until a number is missing, so without a Turno.003 the search never reaches
  // Turno.004.
  ASSERT_TRUE(session::saveEntrants(*rig.state, rig.files, 3, slots));
  EXPECT_FALSE(rig.dir.exists("Turno.001"));
  EXPECT_FALSE(rig.dir.exists("Turno.002"));
  EXPECT_TRUE(rig.dir.exists("Turno.004"));
  EXPECT_EQ(rig.state->lastRound, 0);
}

TEST(SaveEntrants, ARoundFileThatCannotBeDeletedStopsTheSave) {
  EntryRig rig;
  for (const char* name : {"Turno.001", "Turno.002", "Turno.003"}) rig.dir.write(name, "r");
  rig.state->lastRound = 3;
  rig.files.setDiskErrorHandler(
      [](platform::DiskErrorKind) { return platform::DiskAnswer::kFail; });
  // Only removal fails, so a roster could still be written. Its absence at the end shows that the
  // rounds are dealt with before the roster is saved.
  palvio::testing::FailOnName fault("Turno.002", EACCES, platform::FileCall::kRemove);
  rig.files.setFaultInjector(&fault);
  const std::vector<EntrantName> roster = slotsOf({"A", "C"});
  std::copy(roster.begin(), roster.end(), rig.state->roster.begin());
  int slots = 2;
  EXPECT_FALSE(session::saveEntrants(*rig.state, rig.files, 3, slots));
  EXPECT_FALSE(rig.dir.exists("Turno.001"));
  EXPECT_TRUE(rig.dir.exists("Turno.002"));
  // With Turno.001 gone no round is left for the loader to find.
  EXPECT_EQ(rig.state->lastRound, 0);
  EXPECT_EQ(rig.state->resultsComplete, 0);
  EXPECT_FALSE(rig.dir.exists("Palvio1.Dat"));
}

// Palvio2.Dat is the save's commit point: when it cannot be written, Palvio1.Dat is put back,
// or the field with its BYE would load without the BYE's withdrawal and the BYE be paired.
TEST(SaveEntrants, AWithdrawalListThatCannotBeWrittenPutsTheRosterBack) {
  for (bool hadRoster : {true, false}) {
    SCOPED_TRACE(hadRoster ? "roster there" : "no roster yet");
    EntryRig rig;
    if (hadRoster) rig.dir.write("Palvio1.Dat", "previous roster");
    rig.files.setDiskErrorHandler(
        [](platform::DiskErrorKind) { return platform::DiskAnswer::kFail; });
    // The fault strikes only the writing of Palvio2.Dat, so Palvio1.Dat has already been replaced
    // by then and has to be undone.
    palvio::testing::FailOnName fault("Palvio2.Dat", ENOSPC, platform::FileCall::kWrite);
    rig.files.setFaultInjector(&fault);
    const std::vector<EntrantName> roster = slotsOf({"A", "C", "D"});
    std::copy(roster.begin(), roster.end(), rig.state->roster.begin());
    int slots = 3;
    EXPECT_FALSE(session::saveEntrants(*rig.state, rig.files, 3, slots));
    // An earlier roster must come back with its old bytes; where there was none, the new file must
    // be removed again.
    EXPECT_EQ(rig.dir.exists("Palvio1.Dat"), hadRoster);
    EXPECT_EQ(rig.dir.read("Palvio1.Dat"), hadRoster ? "previous roster" : "");
    EXPECT_FALSE(rig.dir.exists("Palvio2.Dat"));
    EXPECT_EQ(rig.state->resultsComplete, 0);
  }
}

}  // namespace
}  // namespace palvio::registration
