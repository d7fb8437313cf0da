// The rows the entrant list guards: the BYE row, which the director can reach but not change,
// names that would carry the BYE text, and blank entrants, which are never saved.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "console/disk_error_prompt.h"
#include "entry_rig.h"
#include "fixtures/file_faults.h"
#include "registration/entrant_rows.h"
#include "registration/name_database.h"
#include "session/name_list.h"

namespace palvio::registration {
namespace {

using core::EntrantName;
using palvio::testing::typedName;
using palvio::testing::withdrawalFile;
using testing::EntryRig;
using testing::newTournament;
using testing::playerNames;
using testing::typedNames;

// The length is given outright because a row may hold a NUL, which would otherwise end the string
// early.
std::string rowText(const EntrantName& row) {
  return std::string(row.text.data(), 29);
}

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// What the "ERRORE" notice shows on its second row.
std::string noticeText(const EntryRig& rig) {
  // Columns 30 to 53 make 24 characters, the width to which the expected notices are padded.
  return rig.text(12, 30, 53);
}

TEST(EntrantRows, TheByeTextAndBlankRowsAreFoundUpToTheRowsEnd) {
  struct Case {
    const char* what;
    EntrantName row;
    bool holdsBye;
    bool blank;
  };
  // This row holds all 11 characters of the BYE text from position 2 on, but reading stops at the
  // NUL in position 0, so it counts as blank.
  EntrantName afterNul = typedName("Rossi");
  afterNul.text[0] = '\0';
  std::copy_n("**-B-Y-E-**", 11, afterNul.text.begin() + 2);
  // The 19 + 10 characters fill positions 0 to 28. The star that completes the BYE text goes to
  // position 29, just past the part that is searched.
  EntrantName cutAtTheEnd = typedName(std::string(19, 'x') + "**-B-Y-E-*");
  cutAtTheEnd.text[29] = '*';
  const Case cases[] = {
      {"the BYE itself", core::byeEntrantName(), true, false},
      {"inside a typed name, any case", typedName("Il **-b-y-E-** finto"), true, false},
      {"a name", typedName("Rossi Mario"), false, false},
      {"one star short", typedName("**-B-Y-E-*"), false, false},
      {"the last star past the 29 characters", cutAtTheEnd, false, false},
      {"spaces", core::blankEntrantName(), false, true},
      {"text after a NUL", afterNul, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(holdsByeText(c.row), c.holdsBye);
    EXPECT_EQ(isBlankRow(c.row), c.blank);
  }
}

// Eleven players and the BYE on row 12, the cursor taken down to it.
struct ElevenAndTheBye {
  // The BYE is in slot 11, counted from 0, and the single withdrawal entry names that slot. The
  // database file must be written before loadNameDatabase reads it. The key presses are only
  // queued here; the screen takes them when the test calls rig.run(). The round file names keep
  // their three digits up to round 9.
  explicit ElevenAndTheBye(int lastRound) {
    slots = typedNames(playerNames(11));
    slots.push_back(core::byeEntrantName());
    rig.setEntrants(slots);
    rig.state->byeMode = core::ByeMode::kByePlayer;
    rig.state->lastRound = static_cast<std::int16_t>(lastRound);
    rig.state->withdrawals.count = 1;
    rig.state->withdrawals.entries[0] = {11, 0};
    for (int round = 1; round <= lastRound; ++round)
      rig.dir.write("Turno.00" + std::to_string(round), "round");
    rig.dir.write("Palvio.DBA",
                  "Ultimo Torneo : X\r\n\r\n**-B-Y-E-** DI COMODO\r\nRITARDATARIO\r\n");
    session::loadNameDatabase(rig.lookup.names, rig.files);
    rig.press("Enter").press("Down", 11);
  }

  EntryRig rig;
  std::vector<EntrantName> slots;
};

TEST(EntryScreen, TheByeRowCanBeReachedButNotTypedOverDeletedOrFilledFromTheLookup) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // as EntryRig::keys takes them
  };
  const Case cases[] = {
      {"typing over it", {"=Ritardatario Luigi"}},
      {"Backspace and Del", {"Right", "Right", "Backspace", "Left", "Del"}},
      {"Ctrl+Y", {"CtrlY"}},
      {"Ins and Home", {"Ins", "Home", "PgDn", "Ins"}},
      {"Space", {"Space"}},
  };
  for (const int lastRound : {0, 3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (lastRound == 0 ? "" : ", with round files"));
      ElevenAndTheBye field(lastRound);
      EntryRig& rig = field.rig;
      // The checks run once the case's keys have been read but before ESC, because leaving the
      // screen is what writes the files. List row 12 is screen row 17, as the list starts 5 rows
      // down.
      rig.keys(c.keys).then([&] {
        EXPECT_EQ(rig.listRow(12), " 12: **-B-Y-E-**                   ");
        EXPECT_EQ(rig.screen.absoluteCursorRow(), 17);
        EXPECT_FALSE(rig.dir.exists("Palvio1.Dat"));
        rig.press("Esc");
      });
      rig.run();
      // The saved files must match the starting slots exactly: the BYE is neither lost nor added a
      // second time.
      EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(field.slots));
      EXPECT_EQ(rig.dir.read("Palvio2.Dat"), withdrawalFile(1, {{11, 0}}));
      EXPECT_EQ(rig.state->entrantCount, 12);
      EXPECT_EQ(rig.state->byeMode, core::ByeMode::kByePlayer);
      EXPECT_EQ(rig.state->lastRound, lastRound);
    }
  }
}

// The refused key leaves the row as it was. In the second case the "o" lands where the refused
// star would have gone, which proves that the cursor did not move. In "**-B-Y-XE-**" the X is at
// position 7 of 12 characters: five Lefts put the cursor on it for Del, four put it just behind
// for Backspace. Each row ends with a count of 2, the player and the added BYE.
TEST(EntryScreen, AKeyThatWouldMakeARowHoldTheByeTextIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // as EntryRig::keys takes them
    std::string row;                // the first row's text afterwards
  };
  const Case cases[] = {
      {"its last star", {"=**-B-Y-E-**"}, "**-B-Y-E-*"},
      {"in another case, after a name, and the cursor stays",
       {"=Il **-b-y-e-*", "=*", "=o"},
       "Il **-b-y-e-*o"},
      {"Del that would join it", {"=**-B-Y-XE-**", "Left*5", "Del"}, "**-B-Y-XE-**"},
      {"Backspace that would join it", {"=**-B-Y-XE-**", "Left*4", "Backspace"}, "**-B-Y-XE-**"},
      {"a database name that holds it", {"=**", "Ins"}, "**"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    rig.dir.write("Palvio.DBA", "Ultimo Torneo : X\r\n\r\n**-B-Y-E-** DI COMODO\r\n");
    session::loadNameDatabase(rig.lookup.names, rig.files);
    rig.press("Enter").keys(c.keys).press("Esc");
    rig.run();
    EXPECT_EQ(rowText(rig.state->roster[0]), padded(c.row, 29));
    EXPECT_EQ(rig.state->entrantCount, 2);
  }
}

TEST(EntryScreen, LeavingWithABlankEntrantNamesTheRowAndStaysOnIt) {
  struct Case {
    const char* what;
    bool teamMode;
    std::vector<std::string> names;  // the list on opening; "" a blank row
    int downs;                       // Down keys before ESC
    std::string notice;
    int listRow;  // where the blank row then stands (1..17)
    int blankSlot;
  };
  // Twenty names do not fit in the 17 visible rows, so 19 Downs scroll row 2 out of view. When the
  // list scrolls back, that row stands at the top, hence list row 1.
  std::vector<std::string> twenty = playerNames(20);
  twenty[1] = "";
  // With four players to a team, slot 6 is the third member of team 2, so the notice names the
  // team and not the row.
  std::vector<std::string> twoTeams = playerNames(8);
  twoTeams[6] = "";
  const Case cases[] = {
      {"between two names", false, {"Rossi", "", "Verdi"}, 2, "Riga 2 vuota!!", 2, 1},
      {"out of view: the list scrolls back to it", false, twenty, 19, "Riga 2 vuota!!", 1, 1},
      {"a team member", true, twoTeams, 0, "Squadra 2 incompleta!!", 7, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    // The state is replaced before setEntrants, which reads the team mode to count: 8 slots are 2
    // teams, not 8 entrants.
    rig.state = newTournament(c.teamMode);
    std::vector<EntrantName> slots;
    for (const std::string& name : c.names)
      slots.push_back(name.empty() ? core::blankEntrantName() : typedName(name));
    rig.setEntrants(slots);
    // The first ESC tries to leave and raises the notice, a fourth window; the one queued inside
    // the turn closes it. Nothing may be on disk at either point.
    rig.press("Enter").press("Down", c.downs).press("Esc").then([&] {
      EXPECT_EQ(noticeText(rig), padded(c.notice, 24));
      EXPECT_EQ(rig.console.windows.size(), 4u);
      EXPECT_FALSE(rig.dir.exists("Palvio1.Dat"));
      EXPECT_FALSE(rig.dir.exists("Palvio2.Dat"));
      rig.press("Esc");
    });
    rig.then([&] {
      // The notice is gone and the cursor waits at the start of the blank row.
      EXPECT_EQ(rig.console.windows.size(), 3u);
      EXPECT_EQ(rig.screen.absoluteCursorRow(), 5 + c.listRow);
      EXPECT_EQ(rig.screen.absoluteCursorColumn(), 9);
      EXPECT_EQ(rig.listRow(c.listRow).substr(5), std::string(30, ' '));
      EXPECT_FALSE(rig.dir.exists("Palvio1.Dat"));
      rig.type("Nuovo").press("Esc");
    });
    rig.run();
    slots[static_cast<std::size_t>(c.blankSlot)] = typedName("Nuovo");
    // Three individual names are an odd number, so the save adds the BYE as a fourth. Twenty names
    // and the two teams get none.
    if (!c.teamMode && slots.size() % 2 == 1) slots.push_back(core::byeEntrantName());
    EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(slots));
    EXPECT_EQ(rig.state->resultsComplete, 1);
  }
}

// The single blank row of a new list is the exception: it raises no notice and is written as slot
// 0, with the BYE in slot 1 and in the withdrawal entry.
TEST(EntryScreen, ANewTournamentLeftAtOnceIsSavedAsBefore) {
  EntryRig rig;
  rig.press({"Enter", "Esc"});
  rig.run();
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"),
            rig.rosterBytes({core::blankEntrantName(), core::byeEntrantName()}));
  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), withdrawalFile(1, {{1, 0}}));
  EXPECT_EQ(rig.state->entrantCount, 2);
}

// The director presses C three times at the prompt: one answers it, the others were meant
// for it too and never reach the row typed next.
TEST(EntryScreen, AfterCancelAtTheDiskErrorPromptTheAnswerDoesNotReachARow) {
  EntryRig rig;
  console::installDiskErrorPrompt(rig.console, rig.files, [] { FAIL() << "Exit chosen"; });
  palvio::testing::FailOnName fault("Palvio1.Dat", EIO);
  rig.files.setFaultInjector(&fault);
  // ESC starts a save that fails with EIO on Palvio1.Dat and so brings up the prompt. If the two
  // spare C's were kept, the name typed next would begin with "CC".
  rig.press({"Enter", "Esc"}).then([&] {
    ASSERT_EQ(rig.text(16, 29, 52), " Cancel this operation  ");
    rig.type("CCC");
  });
  rig.then([&] {
    EXPECT_EQ(rig.console.windows.size(), 3u);
    // With the fault still in place the second save would fail as well. Clearing it here also
    // matters because `fault` is destroyed before `rig`.
    rig.files.setFaultInjector(nullptr);
    rig.type("Uno Giocatore").press({"Enter", "Esc"});
  });
  rig.run();
  EXPECT_EQ(rowText(rig.state->roster[0]), padded("Uno Giocatore", 29));
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"),
            rig.rosterBytes({typedName("Uno Giocatore"), core::byeEntrantName()}));
}

}  // namespace
}  // namespace palvio::registration
