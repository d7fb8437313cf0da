/*
 * Runs the main menu against a scripted keyboard and checks the screens it leaves at each key. A
 * test writes tournament files and settings into a rig, loads them, queues the key steps and then
 * calls the menu, which works through the whole script before returning. The rig keeps one view
 * per step, so view 0 is the menu before a key arrives and view n is the screen after n steps. A
 * helper boils a view down to short strings, which are compared with the expected items, selection
 * and round. Files and team mode must be in place before loading, and steps before the menu
 * starts.
 */
#include "session/main_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "session/load_tournament.h"
#include "session/title_screen.h"
#include "session_rig.h"

namespace palvio::session {
namespace {

using palvio::testing::kRound1;
using palvio::testing::kUnplayedRound;
using platform::Cell;
using testing::cellOf;
using testing::SessionRig;
using testing::textOf;
using View = std::vector<Cell>;

// Columns and rows count from 1, as on the 80 by 25 text screen. Item i stands on row 10 + 2 * i.
struct ItemPlace {
  const char* text;
  int column;
  int row;
};
// Each text centred between columns 12 and 68.
constexpr std::array<ItemPlace, kMenuItems> kPlaces = {{
    {"Inserimento Giocatori", 31, 10},
    {"Accoppiamenti", 35, 12},
    {"Inserimento Risultati", 31, 14},
    {"Visione classifica", 32, 16},
    {"Turno precedente", 33, 18},
    {"Turno successivo", 33, 20},
    {"Ritiro Giocatori", 33, 22},
}};
// Replaces item 0 in team mode. The column follows the same rule as the table above, 41 minus half
// the length rounded down: 19 characters give 41 - 9 = 32, while the 21 of "Inserimento Giocatori"
// give 31.
constexpr ItemPlace kTeamEntryPlace = {"Inserimento Squadre", 32, 10};

// The menu as a view shows it: per item '1' in white (available) or '0' in light grey, the
// one item on green (-1 none, -2 more than one), and the round line.
struct MenuLook {
  // Character i belongs to item i, so "1001000" means that items 0 and 3 can be chosen.
  std::string available;
  int selected = -1;
  // Ten cells are taken whatever the number, so a one-digit round ends in a space: "TURNO : 0 ".
  std::string round;
};

// Besides reading the view, this checks it: wrong text or colours are reported as non-fatal
// failures, and the look is still returned. The team flag changes the expected text of item 0 and
// nothing else.
MenuLook lookAt(const View& view, bool teamMode = false) {
  MenuLook look;
  for (int index = 0; index < kMenuItems; ++index) {
    const ItemPlace& place =
        index == 0 && teamMode ? kTeamEntryPlace : kPlaces[static_cast<std::size_t>(index)];
    const std::string text = place.text;
    EXPECT_EQ(textOf(view, place.column, place.row, text.size()), text) << "item " << index;
    // The first cell's colour stands for the whole item, which is why the loop below compares the
    // remaining cells with it.
    const std::uint8_t attr = cellOf(view, place.column, place.row).attr;
    for (std::size_t i = 1; i < text.size(); ++i)
      EXPECT_EQ(cellOf(view, place.column + static_cast<int>(i), place.row).attr, attr)
          << "item " << index << " is not drawn in one colour";
    // The low four bits are the text colour and bits 4 to 6 the background; bit 7, blinking, is
    // masked out. For example 0x2F gives 15 on 2, white on green, and 0x27 gives 7 on 2, light
    // grey on green.
    const int foreground = attr & 0x0F;
    const int background = (attr >> 4) & 0x07;
    EXPECT_TRUE(foreground == platform::kWhite || foreground == platform::kLightGray)
        << "item " << index;
    // Availability comes from the text colour and the selection from the background, so a selected
    // item that is unavailable counts as '0' and is still found as selected.
    look.available += foreground == platform::kWhite ? '1' : '0';
    // The first green item stores its index and a second one turns it into -2, which further green
    // items cannot change back.
    if (background == platform::kGreen)
      look.selected = look.selected == -1 ? index : -2;
    else
      EXPECT_EQ(background, platform::kBlue) << "item " << index;
  }
  look.round = textOf(view, 36, 7, 10);
  return look;
}

// Files and a preset team mode must be in the rig before this call, since loading builds the state
// from them. The title screen is painted so that the menu window has something to cover and later
// uncover.
void startMenu(SessionRig& rig) {
  loadTournament(*rig.state, rig.files);
  paintTitleScreen(rig.console);
}

// Runs the menu over the steps and the confirmed ESC that ends it.
void runMenu(SessionRig& rig, const std::vector<std::vector<std::string>>& steps) {
  // One inner vector is one step; its keys arrive together, so keys after the first count as typed
  // ahead.
  for (const auto& step : steps) rig.terminal.step(step);
  // ESC and "S" are separate steps, which gives the question a view of its own after the views of
  // the test's steps.
  rig.terminal.step({"Esc"});
  rig.terminal.step({"S"});
  mainMenu(rig.session);
  // A menu that returned early would leave steps in the queue, and the later views would be
  // missing.
  EXPECT_EQ(rig.terminal.stepsLeft(), 0u);
}

// The menu over the title screen, with the title screen's key line under it.
constexpr std::string_view kNewTournamentMenu = R"(
     Programma Ufficiale  P.L.C.R.   Gestione Tornei
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░╔═══════════════════ Menu Principale ═══════════════════╗░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░║                       TURNO : 0                       ║░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░║                  Inserimento Giocatori                ║░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░║                      Accoppiamenti                    ║░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░║                  Inserimento Risultati                ║░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░║                   Visione classifica                  ║░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░║                    Turno precedente                   ║░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░║                    Turno successivo                   ║░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░║                    Ritiro Giocatori                   ║░░░░░░░░░░░
░░░░░░░░░░░║                                                       ║░░░░░░░░░░░
░░░░░░░░░░░╚═══════════════════════════════════════════════════════╝░░░░░░░░░░░
 ESC - Uscita   RETURN - Seleziona     F1 - Visualizza l'Help di ogni finestra
)";

TEST(MainMenu, LayoutOfANewTournament) {
  SessionRig rig;
  startMenu(rig);
  // With no steps of its own the run has two views, the menu and the question that ends it.
  runMenu(rig, {});
  const View& menu = rig.terminal.views.at(0);

  // The raw string begins with a line break so that the picture starts on its own line; substr(1)
  // drops it.
  EXPECT_EQ(palvio::testing::screenText(menu), kNewTournamentMenu.substr(1));
  const MenuLook look = lookAt(menu);
  EXPECT_EQ(look.available, "1001000");
  EXPECT_EQ(look.selected, 0);
  EXPECT_EQ(look.round, "TURNO : 0 ");
  // 0x1F is white (15) on blue (1).
  EXPECT_EQ(cellOf(menu, 36, 7).attr, 0x1F);

  // A stretch of the key line drawn in one colour; the length of the text tells how many cells to
  // check.
  struct Piece {
    int column;
    std::string text;
    std::uint8_t attr;
  };
  // The pieces adjoin: 17 + 7 characters gives 24, 24 + 16 gives 40, 40 + 3 gives 43. Key names
  // are 0x74, red on light grey, and their explanations 0x70, black on light grey.
  const std::vector<Piece> keyLine = {{17, "RETURN ", 0x74},
                                      {24, "- Seleziona     ", 0x70},
                                      {40, "F1 ", 0x74},
                                      {43, "- Visualizza l'Help di ogni finestra", 0x70}};
  // Just the colours are compared here, as the picture above has already covered the letters.
  for (const Piece& piece : keyLine) {
    for (std::size_t i = 0; i < piece.text.size(); ++i)
      EXPECT_EQ(cellOf(menu, piece.column + static_cast<int>(i), 25).attr, piece.attr)
          << piece.text;
  }
}

// One tournament as found on disk at the start, and the menu expected for it.
struct StateCase {
  const char* name;
  // Non-zero presets team mode before the files are loaded.
  int commandLineTeamMode;
  // File names with their bytes; an empty set is a new tournament.
  palvio::testing::TournamentFiles files;
  std::string available;
  std::string round;
  // Kept apart from the command line mode because a round file can turn a tournament started
  // without it into a team one.
  bool teamText;
};

TEST(MainMenu, ItemsAreAvailableAsTheTournamentAllows) {
  // Each team name is followed by its three players, so team t has entry 4t and its players are
  // entries 4t + 1 to 4t + 3. In the round file of the team case the first record names teams 0
  // and 1, while the boards name entries, such as 1 against 5.
  const std::string teamRoster = palvio::testing::rosterBytes(
      "Torneo a squadre",
      {"Squadra A", "Rossi", "Bianchi", "Verdi", "Squadra B", "Neri", "Gialli", "Blu"});
  // An unplayed round closes entry and pairing (items 0 and 1), and a played one opens them again.
  // Withdrawal (item 6) is dimmed in the round-robin and team cases. Item 5 is dimmed in every
  // row, because loading ends on the last round and there is none to step forward to.
  const std::vector<StateCase> table = {
      {"new tournament", 0, {}, "1001000", "TURNO : 0 ", false},
      {"new team tournament", 1, {}, "1001000", "TURNO : 0 ", true},
      {"entrants but no round",
       0,
       {{"Palvio1.Dat", palvio::testing::fourPlayerRoster()}},
       "1001000",
       "TURNO : 0 ",
       false},
      {"round 1 paired",
       0,
       {{"Palvio1.Dat", palvio::testing::fourPlayerRoster()},
        {"Turno.001", palvio::testing::roundBytes(0, 0, palvio::testing::kUnplayedRound)}},
       "0011101",
       "TURNO : 1 ",
       false},
      {"round 1 played",
       0,
       {{"Palvio1.Dat", palvio::testing::fourPlayerRoster()},
        {"Turno.001", palvio::testing::roundBytes(0, 0, palvio::testing::kRound1)}},
       "1111101",
       "TURNO : 1 ",
       false},
      {"round-robin round 1 played",
       0,
       {{"Palvio1.Dat", palvio::testing::fourPlayerRoster()},
        {"Turno.001", palvio::testing::roundBytes(0, 1, palvio::testing::kRound1)}},
       "1111100",
       "TURNO : 1 ",
       false},
      // Started without "S": the round file makes it a team tournament.
      {"team round 1 played",
       0,
       {{"Palvio1.Dat", teamRoster},
        {"Turno.001",
         palvio::testing::roundBytes(
             1, 0,
             {{0, 1, "..", ".."}, {1, 5, "40", "24"}, {6, 2, "32", "32"}, {3, 7, "33", "31"}})}},
       "1111100",
       "TURNO : 1 ",
       true},
      {"three rounds played", 0, palvio::testing::threeRoundTournament(), "1111101", "TURNO : 3 ",
       false},
  };
  for (const StateCase& c : table) {
    SCOPED_TRACE(c.name);
    SessionRig rig;
    for (const auto& [name, bytes] : c.files) rig.dir.write(name, bytes);
    // Must come before loading, which may still change the mode from what the round file says.
    rig.state->teamMode =
        c.commandLineTeamMode != 0 ? core::TeamMode::kTeams : core::TeamMode::kIndividual;
    startMenu(rig);
    runMenu(rig, {});
    const MenuLook look = lookAt(rig.terminal.views.at(0), c.teamText);
    EXPECT_EQ(look.available, c.available);
    EXPECT_EQ(look.selected, 0);
    EXPECT_EQ(look.round, c.round);
  }
}

TEST(MainMenu, UpAndDownMoveTheSelectionRoundTheEnds) {
  struct MoveCase {
    std::vector<std::vector<std::string>> steps;
    int selected;
  };
  // The selection starts on item 0 of seven, so one "Up" wraps to 6, and six "Down" reach 6 before
  // the seventh wraps to 0.
  const std::vector<MoveCase> table = {
      {{{"Up"}}, 6},
      {{{"Up"}, {"Up"}}, 5},
      {{{"Up"}, {"Down"}}, 0},
      {{{"Down"}, {"Down"}, {"Down"}, {"Down"}, {"Down"}, {"Down"}}, 6},
      {{{"Down"}, {"Down"}, {"Down"}, {"Down"}, {"Down"}, {"Down"}, {"Down"}}, 0},
      // A key typed ahead while the menu works is discarded.
      {{{"Down", "Down"}}, 1},
      // Keys the menu does not know change nothing.
      {{{"x"}, {"Left"}, {"Home"}}, 0},
  };
  for (const MoveCase& c : table) {
    SessionRig rig;
    startMenu(rig);
    runMenu(rig, c.steps);
    // This is the screen after the last step of the case, before the closing ESC puts the question
    // over it.
    const View& last = rig.terminal.views.at(c.steps.size());
    const MenuLook look = lookAt(last);
    EXPECT_EQ(look.selected, c.selected) << "after " << c.steps.size() << " steps";
    EXPECT_EQ(look.available, "1001000") << "the selection does not change what is available";
  }
}

TEST(MainMenu, EscapeAsksAndOnlyYesLeaves) {
  SessionRig rig;
  startMenu(rig);
  // With the ESC and "S" that runMenu adds there are ten steps and so ten views. "Del" is among
  // them because its scan code, 83, is also the character code of "S" and must not count as a yes.
  runMenu(rig, {{"Down"}, {"Esc"}, {"x"}, {"Del"}, {"Enter"}, {"n"}, {"Esc"}, {"Esc"}});
  const auto& views = rig.terminal.views;
  // 0 menu, 1 item 1 selected, 2-5 the question, 6 menu, 7 the question, 8 menu, 9 question.
  ASSERT_EQ(views.size(), 10u);
  const View& asking = views[2];
  EXPECT_EQ(textOf(asking, 34, 12, 14), "Uscire ? (S/N)");
  // The fourteen characters of the question fill columns 34 to 47. 0x8F is the blink bit, black
  // background 0 and white 15.
  for (int column = 34; column < 48; ++column)
    EXPECT_EQ(cellOf(asking, column, 12).attr, 0x8F) << "blinking white on black";
  EXPECT_EQ(textOf(asking, 37, 10, 8), " USCITA ");
  for (std::size_t i = 3; i <= 5; ++i)
    EXPECT_EQ(views[i], asking) << "key of step " << i << " ignored";
  // The comparison is with view 1 and not view 0, since item 1 was selected when the question
  // opened.
  EXPECT_EQ(views[6], views[1]) << "after N the menu is back as it was";
  EXPECT_EQ(views[8], views[1]) << "after ESC the menu is back as it was";
  EXPECT_EQ(lookAt(views[8]).selected, 1);

  // "S" closed the menu window: the title screen is back above its key line, which keeps the
  // menu's keys, and the window stack is empty.
  SessionRig fresh;
  // A second rig with nothing but the title screen supplies the expected cells. Row 25 is left out
  // of the comparison, as its key line differs.
  paintTitleScreen(fresh.console);
  EXPECT_EQ(rig.screen.saveRect(1, 1, 80, 24), fresh.screen.saveRect(1, 1, 80, 24));
  EXPECT_TRUE(rig.console.windows.empty());
  // The writing area must be the full 80 by 25 screen again, not the closed window's.
  EXPECT_EQ(rig.screen.windowRight(), 80);
  EXPECT_EQ(rig.screen.windowBottom(), 25);
}

TEST(MainMenu, EnterOnAnUnavailableItemDoesNothing) {
  SessionRig rig;
  rig.dir.write("Palvio1.Dat", palvio::testing::fourPlayerRoster());
  rig.dir.write("Turno.001", palvio::testing::roundBytes(0, 0, palvio::testing::kUnplayedRound));
  startMenu(rig);
  // Copied after loading, so it holds the state the menu started from.
  const core::TournamentState before = *rig.state;
  // Items 0, 1 and 5 are unavailable in a round being played (a withdrawal is offered).
  runMenu(rig, {{"Enter"}, {"Down"}, {"Enter"}, {"Up"}, {"Up"}, {"Up"}, {"Enter"}});
  const auto& views = rig.terminal.views;
  // These views follow the three ENTER keys, on items 0, 1 and 5: after "Down" and ENTER, the
  // three "Up" go 1, 0, 6, 5.
  for (std::size_t enter : {1u, 3u, 7u})
    EXPECT_EQ(views[enter], views[enter - 1]) << "view " << enter;
  EXPECT_EQ(rig.state->currentRound, before.currentRound);
  EXPECT_EQ(rig.state->resultsComplete, before.resultsComplete);
  EXPECT_EQ(rig.state->entrantCount, before.entrantCount);
  EXPECT_EQ(rig.dir.read("Turno.001"),
            palvio::testing::roundBytes(0, 0, palvio::testing::kUnplayedRound));
}

TEST(MainMenu, StepBackFromRoundOneShowsRoundZero) {
  SessionRig rig;
  rig.dir.write("Palvio1.Dat", palvio::testing::fourPlayerRoster());
  rig.dir.write("Turno.001", palvio::testing::roundBytes(0, 0, palvio::testing::kRound1));
  startMenu(rig);
  // The points must be non-zero first, or the zeros checked at the end would prove nothing.
  ASSERT_EQ(rig.state->standings[0].points, 2);
  // Three "Up" go from item 0 over 6 and 5 to 4, the step back. The first ENTER takes it and the
  // second finds it unavailable.
  runMenu(rig, {{"Up"}, {"Up"}, {"Up"}, {"Enter"}, {"Enter"}});
  const auto& views = rig.terminal.views;

  const MenuLook back = lookAt(views[4]);
  EXPECT_EQ(back.round, "TURNO : 0 ");
  // Entry and pairing are open again; the selected "Turno precedente" is now dimmed on green.
  EXPECT_EQ(back.available, "1101010");
  EXPECT_EQ(back.selected, 4);
  EXPECT_EQ(cellOf(views[4], 33, 18).attr, 0x27);
  EXPECT_EQ(views[5], views[4]) << "no step back from round 0";
  // The current round moves back while the last round stays 1, which is what leaves the step
  // forward on offer.
  EXPECT_EQ(rig.state->currentRound, 0);
  EXPECT_EQ(rig.state->lastRound, 1);
  EXPECT_EQ(rig.state->resultsComplete, 1);
  for (std::size_t entrant = 0; entrant < 4; ++entrant)
    EXPECT_EQ(rig.state->standings[entrant].points, 0) << "entrant " << entrant;
  EXPECT_TRUE(rig.dir.exists("Turno.001")) << "navigation deletes nothing";
}

TEST(MainMenu, StepForwardOntoARoundBeingPlayed) {
  SessionRig rig;
  rig.dir.write("Palvio1.Dat", palvio::testing::fourPlayerRoster());
  rig.dir.write("Turno.001", palvio::testing::roundBytes(0, 0, palvio::testing::kRound1));
  rig.dir.write("Turno.002", palvio::testing::roundBytes(0, 0, palvio::testing::kUnplayedRound));
  startMenu(rig);
  // The first ENTER steps back to round 1, the second falls on the dimmed withdrawal, item 6, and
  // the third steps forward again from item 5.
  runMenu(rig,
          {{"Up"}, {"Up"}, {"Up"}, {"Enter"}, {"Down"}, {"Down"}, {"Enter"}, {"Up"}, {"Enter"}});
  const auto& views = rig.terminal.views;

  EXPECT_EQ(lookAt(views[0]).round, "TURNO : 2 ");
  EXPECT_EQ(lookAt(views[0]).available, "0011101");
  const MenuLook round1 = lookAt(views[4]);
  EXPECT_EQ(round1.round, "TURNO : 1 ");
  // A withdrawal is offered on the last round only.
  EXPECT_EQ(round1.available, "0111110");
  EXPECT_EQ(lookAt(views[6]).selected, 6);
  EXPECT_EQ(cellOf(views[6], 33, 22).attr, 0x27) << "dimmed on green";
  EXPECT_EQ(views[7], views[6]) << "ENTER on the dimmed withdrawal does nothing";
  const MenuLook round2 = lookAt(views[9]);
  EXPECT_EQ(round2.round, "TURNO : 2 ");
  EXPECT_EQ(round2.available, "0011101");
  EXPECT_EQ(round2.selected, 5);

  // Back to 0 because round 2 has no results yet, although round 1, just left, was complete.
  EXPECT_EQ(rig.state->resultsComplete, 0);
  // The standings after round 1, the games of round 2.
  const std::array<int, 4> points = {2, 0, 1, 1};
  for (std::size_t entrant = 0; entrant < 4; ++entrant)
    EXPECT_EQ(rig.state->standings[entrant].points, points[entrant]) << "entrant " << entrant;
  // The table holds round 2's games again, and '.' marks a score not yet entered.
  EXPECT_EQ(rig.state->pairings[0].black, 0);
  EXPECT_EQ(rig.state->pairings[0].white, 2);
  EXPECT_EQ(rig.state->pairings[0].blackDiscs[0], '.');
}

TEST(MainMenu, F1ShowsTheMenuHelpAndPutsTheMenuBack) {
  SessionRig rig;
  startMenu(rig);
  runMenu(rig, {{"Down"}, {"F1"}, {"Esc"}});
  const auto& views = rig.terminal.views;
  std::string help;
  // The whole screen is joined into one text, so the title is found wherever the help window puts
  // it and a failure prints the full screen.
  for (int row = 1; row <= 25; ++row) help += textOf(views[2], 1, row, 80) + "\n";
  EXPECT_NE(help.find("- Utilizzo del Menu -"), std::string::npos) << help;
  // ESC here closed the help and did not ask about leaving; item 1 is still selected.
  EXPECT_EQ(views[3], views[1]);
}

}  // namespace
}  // namespace palvio::session
