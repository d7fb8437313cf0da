/*
 * Plays the tournament entry screen from scripted keys and checks what it shows, what it leaves in
 * the tournament state and which bytes reach the data files. Every case sets up a fresh EntryRig,
 * fills rig.state, queues keys and calls run, which carries the screen through to its exit. A
 * callback given to then runs once the keys queued before it have been handled, so it can inspect
 * the half-edited screen, and it must queue the keys that go on from there.
 */
#include "screens/registration/entry_screen.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "entry_rig.h"
#include "fixtures/file_faults.h"
#include "registration/name_database.h"
#include "session/name_list.h"

namespace palvio::registration {
namespace {

using core::EntrantName;
using core::WithdrawalEntry;
using palvio::testing::typedName;
using palvio::testing::withdrawalFile;
using testing::EntryRig;
using testing::newTournament;
using testing::playerNames;
using testing::typedNames;

// Takes the slots by value, so the caller's list stays as typed. An individual field needs one BYE
// slot, a team field four: one for the team's name and three for its boards.
std::vector<EntrantName> withBye(std::vector<EntrantName> slots, int byeSlots) {
  for (int i = 0; i < byeSlots; ++i) slots.push_back(core::byeEntrantName());
  return slots;
}

std::string nameOf(const core::TournamentState& state) {
  return std::string(state.tournamentName.data(), core::kTournamentNameSize);
}

// Builds the stored form of a name, 69 blank-padded characters and a zero byte. "Open di Roma" has
// 12 characters, so 57 blanks stand between it and the zero.
std::string padded(std::string_view name) {
  std::string text(name);
  text.resize(69, ' ');
  return text + std::string(1, '\0');
}

// The BYE joins on the way out: five players become six entrants, and twelve rows, which are three
// teams, become four. The withdrawal that keeps the BYE from being paired names it by its index
// from zero, hence 5 for the sixth player and 3 for the fourth team, with round 0.
TEST(EntryScreen, LeavingTheListMakesAnOddFieldEvenWithABye) {
  struct Case {
    const char* what;
    bool teamMode;
    int rows;
    int byeSlots;
    // Counts teams in team mode, not rows: 12 rows and 4 BYE slots are 16 slots, or 4 entrants.
    int entrantCount;
    std::int16_t byeMode;
    std::vector<WithdrawalEntry> withdrawals;
  };
  const Case cases[] = {
      {"5 players", false, 5, 1, 6, 1, {{5, 0}}},
      {"6 players", false, 6, 0, 6, 0, {}},
      {"3 teams", true, 12, 4, 4, 3, {{3, 0}}},
      {"2 teams", true, 8, 0, 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    rig.state = newTournament(c.teamMode);
    const std::vector<std::string> rows = playerNames(c.rows);
    rig.type("Open di Roma").press("Enter").enter(rows).press("Esc");
    rig.run();

    EXPECT_EQ(nameOf(*rig.state), padded("Open di Roma"));
    EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(withBye(typedNames(rows), c.byeSlots)));
    EXPECT_EQ(rig.dir.read("Palvio2.Dat"),
              withdrawalFile(static_cast<std::int16_t>(c.withdrawals.size()), c.withdrawals));
    EXPECT_EQ(rig.state->entrantCount, c.entrantCount);
    EXPECT_EQ(core::byePlayerCount(rig.state->byeMode), c.byeMode);
    EXPECT_EQ(rig.state->resultsComplete, 1);
  }
}

// Five rows make one whole team and the first row of a second, so Esc is refused. Three more rows
// complete the second team and the next Esc is accepted; two teams are even, so no BYE follows.
TEST(EntryScreen, InTeamModeEscWaitsUntilTheRowsMakeWholeTeams) {
  EntryRig rig;
  rig.state = newTournament(true);
  const std::vector<std::string> rows = playerNames(8);
  rig.press("Enter").enter({rows.begin(), rows.begin() + 5}).press("Esc").then([&] {
    EXPECT_EQ(rig.console.windows.size(), 3u);
    // Palvio1.Dat would prove nothing here, because confirming a row already writes it while no
    // round exists. Palvio2.Dat comes only with the save on leaving.
    EXPECT_FALSE(rig.dir.exists("Palvio2.Dat"));
    // The four rows of a team carry its number.
    EXPECT_EQ(rig.listRow(4).substr(0, 5), "  1: ");
    EXPECT_EQ(rig.listRow(5).substr(0, 5), "  2: ");
    rig.enter({rows.begin() + 5, rows.end()}).press("Esc");
  });
  rig.run();
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(typedNames(rows)));
  EXPECT_EQ(rig.state->entrantCount, 2);
  EXPECT_EQ(rig.state->byeMode, core::ByeMode::kNone);
}

// The stored BYE is taken out before the field is counted. Five players remain, which is odd, so
// one BYE goes back to index 5; counted as a player, it would make the field look even.
TEST(EntryScreen, ReopeningFivePlayersAndTheByeKeepsSixWithTheByeTheOnlyWithdrawal) {
  EntryRig rig;
  const std::vector<EntrantName> slots = withBye(typedNames(playerNames(5)), 1);
  rig.setEntrants(slots);
  rig.state->byeMode = core::ByeMode::kByePlayer;
  // No round is left, so a withdrawal from an earlier tournament's rounds goes.
  rig.state->withdrawals.count = 2;
  rig.state->withdrawals.entries[0] = {5, 0};
  rig.state->withdrawals.entries[1] = {2, 3};
  rig.press({"Enter", "Esc"});
  rig.run();
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(slots));
  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), withdrawalFile(1, {{5, 0}}));
  EXPECT_EQ(rig.state->entrantCount, 6);
  EXPECT_EQ(rig.state->byeMode, core::ByeMode::kByePlayer);
}

TEST(EntryScreen, WithRoundFilesNamesCanBeCorrectedButTheListKeepsItsLength) {
  EntryRig rig;
  std::vector<std::string> names = playerNames(4);
  rig.setEntrants(typedNames(names));
  // Only lastRound is set, while the between-rounds test below also sets currentRound and
  // resultsComplete. In this state the list takes no new entrants, though names may still be
  // corrected.
  rig.state->lastRound = 2;
  rig.state->withdrawals.count = 1;
  rig.state->withdrawals.entries[0] = {2, 2};
  rig.dir.write("Turno.001", "round 1");
  rig.dir.write("Turno.002", "round 2");

  // Correct the second name, confirm the last one (the cursor goes to the empty row after it),
  // try to add a fifth and to delete rows.
  rig.press({"Enter", "Down"}).type("X").press({"Down", "Down", "Enter"}).type("Quinto");
  // Enter does not take Quinto on the free row, and the first ^Y finds no entrant there to delete.
  // Up returns to row 4, so the second ^Y aims at a real entrant and must still do nothing.
  rig.press({"Enter", "CtrlY", "Up", "CtrlY"}).then([&] {
    // While rounds exist, corrections stay in memory until the list is left, so even the changed
    // second name has not reached the file yet.
    EXPECT_FALSE(rig.dir.exists("Palvio1.Dat"));
    EXPECT_EQ(rig.listRow(4), "  4: " + names[3] + std::string(30 - names[3].size(), ' '));
    rig.press("Esc");
  });
  rig.run();

  names[1] = "X" + names[1];
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(typedNames(names)));
  EXPECT_TRUE(rig.dir.exists("Turno.001"));
  EXPECT_TRUE(rig.dir.exists("Turno.002"));
  EXPECT_EQ(rig.state->lastRound, 2);
  EXPECT_EQ(rig.state->entrantCount, 4);
  // The withdrawal made in round 2 still holds for the rounds on disk.
  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), withdrawalFile(1, {{2, 2}}));
}

// Between rounds of a Swiss the list takes late entrants at its end: the rows the rounds name
// can be corrected, not deleted; a row typed now can; ESC asks about the rounds missed, and the
// field made even again is saved with the rounds' own field.
TEST(EntryScreen, BetweenRoundsOfASwissLateEntrantsJoinAtTheEnd) {
  EntryRig rig;
  std::vector<std::string> names = playerNames(4);
  rig.setEntrants(typedNames(names));
  rig.state->lastRound = 2;
  rig.state->currentRound = 2;
  rig.state->resultsComplete = 1;
  rig.dir.write("Turno.001", "round 1");
  rig.dir.write("Turno.002", "round 2");

  // Past the last row: a fifth confirmed, a sixth typed and deleted again, ^Y on an old row.
  rig.press({"Enter", "Down", "Down", "Down", "Enter"}).type("Quinto").press("Enter");
  // The first ^Y removes row 6 and the cursor follows to row 5. Two Ups then reach row 3, an
  // entrant the rounds name, where the second ^Y must change nothing.
  rig.type("Sesto").press({"Enter", "Up", "CtrlY", "Up", "Up", "CtrlY"}).then([&] {
    EXPECT_FALSE(rig.dir.exists("Palvio1.Dat")) << "no row kept on disk while rounds exist";
    EXPECT_EQ(rig.listRow(3), "  3: " + names[2] + std::string(30 - names[2].size(), ' '));
    EXPECT_EQ(rig.listRow(5), "  5: Quinto" + std::string(24, ' '));
    EXPECT_EQ(rig.listRow(6), "  6: " + std::string(30, ' ')) << "the free row after them";
    rig.press("Esc");
  });
  // This Esc does not leave at once but first puts up a question. The check needs its own
  // callback, which runs after that Esc was handled; S answers yes.
  rig.then([&] {
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += rig.text(row, 1, 80) + "\n";
    EXPECT_NE(screen.find("punti della patta ? (S/N)"), std::string::npos) << screen;
    rig.type("S");
  });
  rig.run();

  // Quinto takes index 4 and makes five, so a BYE at index 5 brings the field to six. The newcomer
  // gets an entry in the withdrawal list as well as the BYE.
  names.push_back("Quinto");
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(withBye(typedNames(names), 1)));
  // One word for each round played: both keep the field of four they had, although there are now
  // six entrants.
  EXPECT_EQ(rig.dir.read("Palvio6.Dat"), palvio::testing::wordsFile({4, 4}));
  EXPECT_EQ(rig.dir.read("Palvio2.Dat"), withdrawalFile(2, {{4, 1}, {5, 0}}));
  EXPECT_EQ(rig.dir.read("Palvio5.Dat"),
            palvio::testing::wordsFile({2, 0, 4, 1, 3, 1, 5, 0, 0, 0}));
  EXPECT_EQ(rig.state->entrantCount, 6);
  EXPECT_EQ(rig.state->roundFields, (std::vector<std::int16_t>{4, 4}));
  EXPECT_EQ(rig.dir.read("Turno.001"), "round 1");
}

// Where the list cannot grow between rounds, ENTER on its last row says why.
TEST(EntryScreen, BetweenRoundsTheListSaysWhyItDoesNotGrow) {
  struct Case {
    const char* what;
    core::RoundRobinMode mode;
    // With 98 entries there is room for one more, but a fifth entrant brought two in the test
    // above, its own and the BYE's: 98 + 2 = 100 passes the limit of 99.
    int withdrawals;
    const char* notice;
  };
  const Case cases[] = {
      {"a round robin", core::RoundRobinMode::kTableColours, 0, "tabellone gi\u00e0 fissato !!"},
      {"the withdrawal list full", core::RoundRobinMode::kSwiss, 98, "Limite di 99 ritiri!!   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    rig.setEntrants(typedNames(playerNames(4)));
    rig.state->roundRobinMode = c.mode;
    rig.state->lastRound = 1;
    rig.state->currentRound = 1;
    rig.state->resultsComplete = 1;
    rig.state->withdrawals.count = static_cast<std::int16_t>(c.withdrawals);
    rig.dir.write("Turno.001", "round 1");
    rig.press({"Enter", "Down", "Down", "Down", "Enter"}).then([&] {
      // Columns 30 to 53 are 24 characters, so the shorter notice is expected with three blanks at
      // its end.
      EXPECT_EQ(rig.text(12, 30, 53), c.notice);
      rig.press({"Enter", "Esc"});
    });
    rig.run();
    EXPECT_EQ(rig.state->entrantCount, 4);
  }
}

// The field keeps its width: inserting pushes the last character off, deleting pulls the rest left
// and lets a blank in at the end. Positions run from 0 to 68, so Right*68 from the start reaches
// the last one.
TEST(EntryScreen, TheTournamentNameIsEditedInInsertModeAndStays69Long) {
  const std::string full = "0123456789ABCDEFGHIJ0123456789abcdefghij0123456789ABCDEFGHIJ012345678";
  ASSERT_EQ(full.size(), 69u);
  const std::string first68 = full.substr(0, 68);
  struct Case {
    const char* what;
    std::string name;
    std::vector<std::string> keys;  // as EntryRig::keys takes them
    std::string expected;
  };
  // In the second case the blank typed at the last place leaves the cursor there, so Z still fits;
  // only then is Y refused. In the case of both ends, Left*5 after two letters stops at the start
  // and gives "cab", and Right*80 stops at position 68, so 65 blanks lie between "cab" and "d".
  const Case cases[] = {
      {"Del on the last character", full, {"Right*68", "Del"}, first68 + " "},
      {"a character fits at the last place, then nothing more",
       full,
       {"Right*68", "Space", "=Z", "=Y"},
       first68 + "Z"},
      {"Backspace just past the end", full, {"Right*68", "=Z", "Backspace"}, first68 + " "},
      {"typing pushes the last characters off", full, {"=XY"}, "XY" + full.substr(0, 67)},
      {"Backspace at the start does nothing, Del pulls the rest left",
       "Torneo",
       {"Backspace", "Del"},
       "orneo"},
      {"the cursor stops at both ends",
       "",
       {"=ab", "Left*5", "=c", "Right*80", "=d"},
       "cab" + std::string(65, ' ') + "d"},
      {"keys the field does not use",
       "Torneo",
       {"F1", "Up", "Down", "Home", "Ins", "PgUp", "PgDn", "End", "Tab", "CtrlY", "CtrlC"},
       "Torneo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    // Copies only the name's own characters and relies on the rest of the field being blank
    // already.
    std::copy(c.name.begin(), c.name.end(), rig.state->tournamentName.begin());
    rig.keys(c.keys).press({"Enter", "Esc"});
    rig.run();
    EXPECT_EQ(nameOf(*rig.state), padded(c.expected));
    EXPECT_EQ(rig.dir.read("Palvio1.Dat").substr(0, 70), padded(c.expected));
  }
}

// Esc on the name abandons the whole visit: the typed text is dropped, nothing is written and the
// covered cells come back. Esc on the list, by contrast, completes and saves the field.
TEST(EntryScreen, EscOnTheNameLeavesEverythingAsItWas) {
  EntryRig rig;
  rig.state = newTournament(true);
  rig.setEntrants(typedNames(playerNames(8)));
  std::copy_n("Vecchio", 7, rig.state->tournamentName.begin());
  const std::string name = nameOf(*rig.state);
  const std::vector<platform::Cell> before = rig.screen.saveRect(1, 1, 80, 24);
  rig.type("Nuovo").press("Esc");
  rig.run();
  EXPECT_EQ(nameOf(*rig.state), name);
  EXPECT_EQ(rig.state->entrantCount, 2);
  EXPECT_EQ(rig.state->resultsComplete, 0);
  EXPECT_FALSE(rig.dir.exists("Palvio1.Dat"));
  EXPECT_FALSE(rig.dir.exists("Palvio2.Dat"));
  EXPECT_TRUE(rig.console.windows.empty());
  EXPECT_EQ(rig.screen.saveRect(1, 1, 80, 24), before);
  EXPECT_FALSE(rig.screen.cursorVisible());
}

// The raw string opens with a line break so that the frame lines up in the source; the comparisons
// drop it with substr(1).
constexpr std::string_view kNameWindow = R"(
╔══════════════════════════════ Nome Torneo ══════════════════════════════╗
║ Open                                                                    ║
╚═════════════════════════════════════════════════════════════════════════╝
)";
// The list and the database windows under the name window.
constexpr std::string_view kListWindows = R"(
╔════════ Inserimento Giocatori ═════════╗╔═════ Database Giocatori ══════╗
║  1: Rossi Mario                        ║║                               ║
║  2: Bianchi Luca                       ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║║                               ║
║                                        ║╚═══════════════════════════════╝
╚════════════════════════════════════════╝
)";
// What the name window covers: rows 2-4, columns 3-77.
std::string nameWindowShown(const EntryRig& rig) {
  return palvio::testing::screenText(rig.terminal.view(), 3, 2, 77, 4);
}
// What the list windows cover: rows 5-23, columns 3-77 (3-44 on row 23).
std::string listWindowsShown(const EntryRig& rig) {
  // The list window ends one row below the database window. Row 23 is therefore read only as far
  // as column 44, which keeps what lies under the database window out of the comparison.
  const platform::ScreenView view = rig.terminal.view();
  return palvio::testing::screenText(view, 3, 5, 77, 22) +
         palvio::testing::screenText(view, 3, 23, 44, 23);
}

// Follows the focus through the screen: the active window is yellow, the others light gray. The
// first callback runs on the name, the second on the list, and after the last Esc the covered
// cells must match those saved at the start.
TEST(EntryScreen, ShowsItsWindowsRowsAndKeysAndTakesThemAwayAgain) {
  EntryRig rig;
  rig.setEntrants(typedNames({"Rossi Mario", "Bianchi Luca"}));
  std::copy_n("Open", 4, rig.state->tournamentName.begin());
  const std::vector<platform::Cell> before = rig.screen.saveRect(1, 1, 80, 24);
  rig.then([&] {
    EXPECT_EQ(nameWindowShown(rig), kNameWindow.substr(1));
    // cell takes the column first, text the row first: (5, 3) is the first letter of the name, in
    // row 3.
    EXPECT_EQ(rig.screen.cell(5, 3).attr, platform::makeAttr(platform::kYellow, platform::kBlue));
    EXPECT_EQ(rig.screen.absoluteCursorColumn(), 5);
    EXPECT_EQ(rig.text(25, 17, 34), "RETURN - Conferma ");
    rig.press("Enter");
  });
  rig.then([&] {
    EXPECT_EQ(rig.screen.cell(5, 3).attr,
              platform::makeAttr(platform::kLightGray, platform::kBlue));
    EXPECT_EQ(nameWindowShown(rig), kNameWindow.substr(1));
    EXPECT_EQ(listWindowsShown(rig), kListWindows.substr(1));
    EXPECT_EQ(rig.screen.cell(3, 5).attr, platform::makeAttr(platform::kYellow, platform::kBlue));
    EXPECT_EQ(rig.screen.cell(45, 5).attr,
              platform::makeAttr(platform::kLightGray, platform::kBlue));
    EXPECT_EQ(rig.text(25, 17, 34), "RETURN - Conferma ");
    EXPECT_EQ(rig.text(25, 37, 78), "INS - Nome da DataBase   PgUp  PgDn       ");
    EXPECT_EQ(rig.screen.cell(37, 25).attr,
              platform::makeAttr(platform::kRed, platform::kLightGray));
    EXPECT_EQ(rig.screen.cell(41, 25).attr,
              platform::makeAttr(platform::kBlack, platform::kLightGray));
    // Column 3 is the frame, 4 to 6 hold the number, 7 and 8 the colon and a blank, so the name
    // starts at 9.
    EXPECT_EQ(rig.screen.absoluteCursorColumn(), 9);
    EXPECT_EQ(rig.screen.absoluteCursorRow(), 6);
    rig.press("Esc");
  });
  rig.run();
  EXPECT_TRUE(rig.console.windows.empty());
  EXPECT_EQ(rig.screen.saveRect(1, 1, 80, 24), before);
  EXPECT_FALSE(rig.screen.cursorVisible());
}

// Each control byte takes one cell and shows as a blank. Acted on instead, the line break and the
// carriage return would move the output away from its row and spoil the frame.
TEST(EntryScreen, ControlBytesOfANameReadFromAFileStayOnItsRow) {
  EntryRig rig;
  rig.setEntrants({typedName("Rossi\nMario\r\b\a"), typedName("Bianchi")});
  rig.press("Enter").then([&] {
    EXPECT_EQ(rig.listRow(1), "  1: Rossi Mario                   ");
    EXPECT_EQ(rig.listRow(2), "  2: Bianchi                       ");
    rig.press("Esc");
  });
  rig.run();
}

// The help opens over the list, and the first Esc closes only the help; the list is current again
// and needs an Esc of its own.
TEST(EntryScreen, F1OnTheListShowsTheHelpOfItsMode) {
  for (const bool teamMode : {false, true}) {
    SCOPED_TRACE(teamMode ? "team" : "individual");
    EntryRig rig;
    rig.state = newTournament(teamMode);
    rig.press({"Enter", "F1"}).then([&] {
      EXPECT_EQ(rig.text(5, 11, 40),
                teamMode ? "- Come inserire le Squadre -  " : "- Come inserire i giocatori - ");
      rig.press("Esc");
    });
    rig.then([&] {
      EXPECT_EQ(rig.console.windows.size(), 3u);
      EXPECT_EQ(rig.screen.absoluteCursorColumn(), 9);
      rig.press("Esc");
    });
    rig.run();
  }
}

// Seventeen entrants fit, on screen rows 6 to 22, and the view moves only when the cursor would
// pass its edge. Sixteen Downs reach entrant 17 without scrolling; the next one shows 2 to 18 with
// the cursor still on row 22.
TEST(EntryScreen, TheListScrollsOneRowAtATime) {
  EntryRig rig;
  const std::vector<std::string> names = playerNames(20);
  rig.setEntrants(typedNames(names));
  auto row = [&](int number) {
    std::string text = std::to_string(number);
    text.insert(0, 3 - text.size(), ' ');
    return text + ": " + names[static_cast<std::size_t>(number - 1)] +
           std::string(30 - names[static_cast<std::size_t>(number - 1)].size(), ' ');
  };
  rig.press("Enter").press("Down", 16).then([&] {
    EXPECT_EQ(rig.listRow(1), row(1));
    EXPECT_EQ(rig.listRow(17), row(17));
    EXPECT_EQ(rig.screen.absoluteCursorRow(), 22);
    rig.press("Down");
  });
  rig.then([&] {
    EXPECT_EQ(rig.listRow(1), row(2));
    EXPECT_EQ(rig.listRow(17), row(18));
    EXPECT_EQ(rig.screen.absoluteCursorRow(), 22);
    // Down stops at the last entrant.
    rig.press("Down", 5);
  });
  rig.then([&] {
    EXPECT_EQ(rig.listRow(17), row(20));
    // The view shows 4 to 20 with the cursor on 20, so sixteen Ups climb to entrant 4 on the top
    // row without scrolling; one more brings in entrant 3.
    rig.press("Up", 16);
  });
  rig.then([&] {
    EXPECT_EQ(rig.listRow(1), row(4));
    EXPECT_EQ(rig.screen.absoluteCursorRow(), 6);
    rig.press("Up");
  });
  rig.then([&] {
    EXPECT_EQ(rig.listRow(1), row(3));
    rig.press("Esc");
  });
  rig.run();
}

// ^Y needs another entrant to remain, and does nothing on the top visible row of a scrolled list.
// With no rounds on disk, a deletion writes the roster at once, before the list is left.
TEST(EntryScreen, CtrlYDeletesTheCurrentEntrantOnlyWhenItMay) {
  struct Case {
    const char* what;
    int players;
    std::vector<std::string> keys;  // after the name's ENTER, as EntryRig::keys takes them
    std::vector<int> left;          // players (1-based) in the list afterwards
    int cursorSlot;                 // where the cursor is afterwards
    bool savedAtOnce;               // Palvio1.Dat rewritten by the deletion itself
  };
  // In the scrolled case seventeen Downs reach entrant 18 and move the view to 2 through 18, then
  // sixteen Ups stop at entrant 2 on the top row. That is index 1, and ^Y leaves all twenty in
  // place, which the empty list of survivors stands for.
  const Case cases[] = {
      {"the only entrant stays", 1, {"CtrlY"}, {1}, 0, false},
      {"a middle row: the rest moves up", 4, {"Down", "CtrlY"}, {1, 3, 4}, 1, true},
      {"the last row: the cursor moves up with it", 3, {"Down", "Down", "CtrlY"}, {1, 2}, 1, true},
      {"not on the first visible row while the list is scrolled",
       4 * 5,
       {"Down*17", "Up*16", "CtrlY"},
       {},
       1,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    const std::vector<std::string> names = playerNames(c.players);
    rig.setEntrants(typedNames(names));
    rig.press("Enter").keys(c.keys);
    std::vector<std::string> left = names;
    if (!c.left.empty()) {
      left.clear();
      for (int number : c.left) left.push_back(names[static_cast<std::size_t>(number - 1)]);
    }
    rig.then([&] {
      EXPECT_EQ(rig.dir.exists("Palvio1.Dat"), c.savedAtOnce);
      if (c.savedAtOnce) {
        EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(typedNames(left)));
      }
      // The letter marks the entrant under the cursor: Z turns up in front of that name in the
      // saved roster.
      rig.type("Z").press("Esc");
    });
    rig.run();
    left[static_cast<std::size_t>(c.cursorSlot)].insert(0, "Z");
    const std::vector<EntrantName> expected = withBye(typedNames(left), left.size() % 2);
    EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(expected));
    EXPECT_EQ(rig.state->entrantCount, static_cast<int>(expected.size()));
  }
}

// After two confirmed names the cursor waits on free row 3. If ^Y fell back to the last entrant,
// one player and a BYE would be saved.
TEST(EntryScreen, CtrlYOnTheRowAfterTheLastEntrantDeletesNothing) {
  EntryRig rig;
  rig.press("Enter").enter(playerNames(2)).press({"CtrlY", "Esc"});
  rig.run();
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(typedNames(playerNames(2))));
  EXPECT_EQ(rig.state->byeMode, core::ByeMode::kNone);
}

// The limits are 300 players and 40 teams, which fill 160 slots. ENTER refuses a row beyond them,
// and Esc then drops what was typed there, so file and count stay as they were.
TEST(EntryScreen, ARowCanBeConfirmedOnlyWithinTheLimitAndWithAName) {
  struct Case {
    const char* what;
    bool teamMode;
    int slots;
    int entrantCount;
  };
  const Case cases[] = {
      {"301st player", false, 300, 300},
      {"41st team", true, 160, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    rig.state = newTournament(c.teamMode);
    const std::vector<EntrantName> slots = typedNames(playerNames(c.slots));
    rig.setEntrants(slots);
    // To the last entrant, ENTER onto the row after it, then a name there.
    rig.press("Enter").press("Down", c.slots - 1).press("Enter").type("Oltre").press("Enter");
    rig.then([&] {
      EXPECT_EQ(rig.screen.absoluteCursorRow(), 22);
      // The name starts at column 9 and "Oltre" has five letters, so 14 means the cursor still
      // stands behind the typed text and the row was not confirmed.
      EXPECT_EQ(rig.screen.absoluteCursorColumn(), 14);
      EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(slots));
      rig.press("Esc");
    });
    rig.run();
    EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(slots));
    EXPECT_EQ(rig.state->entrantCount, c.entrantCount);
  }

  // A row that begins with a space is not confirmed.
  EntryRig rig;
  rig.press("Enter").type(" Spazio").press("Enter").then([&] {
    EXPECT_EQ(rig.screen.absoluteCursorRow(), 6);
    EXPECT_EQ(rig.screen.absoluteCursorColumn(), 16);
    rig.press("Esc");
  });
  rig.run();
  // Although ENTER refused the row, Esc saves it as the only player and adds the BYE.
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"),
            rig.rosterBytes({typedName(" Spazio"), core::byeEntrantName()}));
}

TEST(EntryScreen, KeysTheListDoesNotUseChangeNothing) {
  EntryRig rig;
  rig.setEntrants(typedNames(playerNames(2)));
  std::vector<platform::Cell> shown;
  rig.press({"Enter", "Down"}).then([&] {
    shown = rig.screen.saveRect(1, 1, 80, 25);
    rig.press({"Tab", "CtrlC", "End"});
    // The second value marks a key without a character: 60 with true is F2, while 60 with false
    // would be the character '<'.
    rig.terminal.press(platform::Key{60, true});  // F2
    rig.terminal.press(platform::Key{1, false});  // Ctrl+A
    rig.terminal.press(platform::Key{0, false});
  });
  rig.then([&] {
    EXPECT_EQ(rig.screen.saveRect(1, 1, 80, 25), shown);
    rig.press("Esc");
  });
  rig.run();
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(typedNames(playerNames(2))));
}

// A player's name is typed within the 22 characters the rating run keys it by, so that it
// never runs into the category letter and the tag; a team's name (never rated) within its
// row's 29.
TEST(EntryScreen, RowsAreEditedInInsertModeWithinTheirNames) {
  const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZabc";
  ASSERT_EQ(full.size(), 29u);
  struct Case {
    const char* what;
    bool teamName;
    std::string keys;  // typed; '<' Backspace, '~' Left and Del, '{' Left, '>' Right
    std::string text;  // the row's 29 characters afterwards
  };
  // In the second case the blank after Gianfranco is the 22nd character, so Sergio is refused.
  // Thirty Rights after "a" stop at index 21, where x lands behind 20 blanks. "abcd<<~" drops d
  // and c, steps left and deletes b. Unlike in the tournament name, a blank at the last place of a
  // player's name ends it, so the Z after it is refused.
  const Case cases[] = {
      {"22 characters, then nothing more", false, full, full.substr(0, 22)},
      {"the repro", false, "De Sanctis Gianfranco Sergio", "De Sanctis Gianfranco "},
      {"a character at the last place", false, full.substr(0, 21) + "xy", full.substr(0, 21) + "x"},
      {"a space at the last place ends the name", false, full.substr(0, 21) + " Z",
       full.substr(0, 21) + " "},
      {"Right stops at the last place", false, "a" + std::string(30, '>') + "x",
       "a" + std::string(20, ' ') + "x"},
      {"a team's name: 29 characters, then nothing more", true, full + "xy", full},
      {"a team's name: a character at the last place", true, full.substr(0, 28) + "xy",
       full.substr(0, 28) + "x"},
      {"a team's name: a space at the last place is ignored", true, full.substr(0, 28) + " ",
       full.substr(0, 28) + " "},
      {"Backspace and Del pull the rest left", false, "abcd<<~", "a"},
      {"typing in the middle pushes the rest right", false, "ac{b", "abc"},
      {"Left and Right move the cursor", false, "ab{{>x", "axb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    rig.state = newTournament(c.teamName);
    rig.press("Enter");
    for (char key : c.keys) {
      if (key == '<')
        rig.press("Backspace");
      else if (key == '~')
        rig.press("Left").press("Del");
      else if (key == '{')
        rig.press("Left");
      else if (key == '>')
        rig.press("Right");
      else
        rig.type(std::string(1, key));
    }
    if (c.teamName) {
      // The three players of the team, so that the list may be left.
      for (const char* player : {"Uno", "Due", "Tre"}) rig.press("Enter").type(player);
      rig.press("Enter");
    }
    rig.press("Esc");
    rig.run();
    std::string expected = c.text;
    expected.resize(29, ' ');
    EXPECT_EQ(std::string(rig.state->roster[0].text.data(), 29), expected);
  }
}

// Editing the name of a player taken from the database keeps the category letter and the tag
// that follow it.
TEST(EntryScreen, EditingATakenNameKeepsItsCategoryAndTag) {
  EntryRig rig;
  const std::string rossi = "ROSSI MARIO           B ROMA  1050    23    +12    01/02/1997";
  // A heading line and an empty line precede the first name. The file must exist before
  // loadNameDatabase fills the names that Ins searches.
  rig.dir.write("Palvio.DBA", "Ultimo Torneo : X\r\n\r\n" + rossi + "\r\n");
  session::loadNameDatabase(rig.lookup.names, rig.files);
  // Ins completes the name but leaves the cursor behind "ro". Twenty of the 25 letters fill
  // indexes 2 to 21 and push the old name off; the other five are refused, so the B at index 22
  // stays put.
  rig.press("Enter").type("ro").press("Ins").type(std::string(25, 'x')).press({"Enter", "Esc"});
  rig.run();
  EXPECT_EQ(std::string(rig.state->roster[0].text.data(), 29), "ROxxxxxxxxxxxxxxxxxxxxB ROMA ");
}

TEST(EntryScreen, ANameTakenFromTheDatabaseKeepsItsCategoryAndTag) {
  EntryRig rig;
  const std::string rossi = "ROSSI MARIO           B ROMA  1050    23    +12    01/02/1997";
  rig.dir.write("Palvio.DBA", "Ultimo Torneo : X\r\n\r\n" + rossi + "\r\nROMANO UGO\r\n");
  session::loadNameDatabase(rig.lookup.names, rig.files);
  rig.press("Enter").type("ro").press({"Ins", "Enter"});
  rig.type("ro").press({"PgDn", "PgUp", "PgUp", "Home", "Enter", "Esc"});
  rig.run();
  const std::string file = rig.dir.read("Palvio1.Dat");
  // 70 bytes of tournament name and 31 for each entrant, 132 in all. ASSERT ends the test on a
  // shorter file, where the substr calls below could throw.
  ASSERT_EQ(file.size(), 70u + 31 * 2);
  const std::string first = file.substr(70, 31);
  // Only the first 28 characters of the database line are kept, up to the end of the tag; the
  // figures and the date are not stored. A blank and two zero bytes complete the 31.
  EXPECT_EQ(first, rossi.substr(0, 28) + std::string(" \0\0", 3));
  EXPECT_EQ(first[22], 'B');
  EXPECT_EQ(first.substr(24, 4), "ROMA");
  EXPECT_EQ(file.substr(101, 31), "ROMANO UGO" + std::string(19, ' ') + std::string("\0\0", 2));
}

TEST(EntryScreen, DeletingFromATakenNameMakesItATypedOne) {
  EntryRig rig;
  rig.dir.write("Palvio.DBA", "Ultimo Torneo : X\r\n\r\nROSSI MARIO\r\n");
  session::loadNameDatabase(rig.lookup.names, rig.files);
  rig.press("Enter").type("r").press({"Ins", "Backspace", "Enter", "Esc"});
  rig.run();
  // The byte after the first 29 characters tells the two kinds apart: zero for a taken name, a
  // blank for a typed one. "OSSI MARIO" has 10 characters, so 20 blanks and one zero make the 31.
  EXPECT_EQ(rig.dir.read("Palvio1.Dat").substr(70, 31),
            "OSSI MARIO" + std::string(20, ' ') + std::string(1, '\0'));
}

TEST(EntryScreen, WithNothingMatchingInsAndHomeKeepTheNameTypedSoFar) {
  EntryRig rig;
  rig.dir.write("Palvio.DBA", "Ultimo Torneo : X\r\n\r\nROSSI MARIO\r\n");
  session::loadNameDatabase(rig.lookup.names, rig.files);
  // The s typed after both keys shows that they moved neither the text nor the cursor behind it.
  rig.press("Enter").type("Zeta").press({"Ins", "Home"}).type("s").press("Enter").then([&] {
    EXPECT_EQ(rig.listRow(1), "  1: Zetas" + std::string(25, ' '));
    EXPECT_EQ(rig.screen.absoluteCursorRow(), 7);
    rig.press("Esc");
  });
  rig.run();
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"),
            rig.rosterBytes({typedName("Zetas"), core::byeEntrantName()}));
}

// A failed save leaves the list open with its completed field, while the state's count and flag
// keep their old values. Once the fault is gone, another Esc saves that same field.
TEST(EntryScreen, ASaveThatFailsKeepsTheDirectorOnTheList) {
  for (const char* failing : {"Palvio1.Dat", "Palvio2.Dat"}) {
    SCOPED_TRACE(failing);
    EntryRig rig;
    rig.dir.write("Palvio1.Dat", "old roster");
    rig.dir.write("Palvio2.Dat", "old list");
    const std::vector<std::string> names = playerNames(5);
    rig.setEntrants(typedNames(names));
    int answered = 0;
    // Answers each disk error with fail, so that the save gives up, and counts the errors to prove
    // that the fault was met.
    rig.files.setDiskErrorHandler([&](platform::DiskErrorKind) {
      ++answered;
      return platform::DiskAnswer::kFail;
    });
    palvio::testing::FailOnName fault(failing, EIO);
    rig.files.setFaultInjector(&fault);
    rig.press({"Enter", "Esc"}).then([&] {
      EXPECT_GT(answered, 0);
      EXPECT_EQ(rig.console.windows.size(), 3u);
      EXPECT_EQ(rig.state->resultsComplete, 0);
      EXPECT_EQ(rig.state->entrantCount, 5);
      EXPECT_EQ(rig.dir.read(failing),
                std::string_view(failing) == "Palvio1.Dat" ? "old roster" : "old list");
      // The list as completed, the cursor back on its first row.
      EXPECT_EQ(rig.listRow(6), "  6: **-B-Y-E-**                   ");
      EXPECT_EQ(rig.screen.absoluteCursorRow(), 6);
      // With the fault detached the next Esc can succeed. It starts from a list that already has
      // its BYE and must not add a second.
      rig.files.setFaultInjector(nullptr);
      rig.press("Esc");
    });
    rig.run();
    EXPECT_EQ(rig.dir.read("Palvio1.Dat"), rig.rosterBytes(withBye(typedNames(names), 1)));
    EXPECT_EQ(rig.dir.read("Palvio2.Dat"), withdrawalFile(1, {{5, 0}}));
    EXPECT_EQ(rig.state->entrantCount, 6);
    EXPECT_EQ(rig.state->resultsComplete, 1);
  }
}

}  // namespace
}  // namespace palvio::registration
