// Result entry and the standings screen as the main menu runs them: items 2 and 3, digits
// that survive ESC and a change of round, the team form in a team tournament, and a save
// that fails and leaves the director in the menu with the files as they were.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "console/disk_error_prompt.h"
#include "core/round_file.h"
#include "fixtures/file_faults.h"
#include "session/load_tournament.h"
#include "session/main_menu.h"
#include "session/title_screen.h"
#include "session_rig.h"

namespace palvio::session {
namespace {

using platform::Cell;
using testing::cellOf;
using testing::SessionRig;
using testing::textOf;
using View = std::vector<Cell>;

// Queues the whole key script before mainMenu starts, since the call returns only after the menu
// is left. The files must already be in place, because loadTournament reads them first. Esc and S
// are added to leave the menu, so a script of n steps keeps n + 2 views, and views[i] is the
// screen that step i answers. A step left over means the program waited for fewer keys than the
// test expects.
void runMenu(SessionRig& rig, const std::vector<std::vector<std::string>>& steps) {
  loadTournament(*rig.state, rig.files);
  paintTitleScreen(rig.console);
  for (const auto& step : steps) rig.terminal.step(step);
  rig.terminal.step({"Esc"});
  rig.terminal.step({"S"});
  mainMenu(rig.session);
  EXPECT_EQ(rig.terminal.stepsLeft(), 0u);
}

// True when the result-entry frame is up, told by its title at column 29, row 4. The blanks on
// both sides of the title count in the 23 cells compared.
bool isResultEntry(const View& view) {
  return textOf(view, 29, 4, 23) == " Inserimento Risultati ";
}

// The score field of the first line of every result-entry view, in order.
std::vector<std::string> firstFields(const SessionRig& rig) {
  std::vector<std::string> fields;
  for (const View& view : rig.terminal.views)
    if (isResultEntry(view)) fields.push_back(textOf(view, 37, 6, 6));
  return fields;
}

// Round files are numbered from 1, so rounds[0] becomes round 1. The last one written is the round
// the menu opens on.
void writeRounds(SessionRig& rig, const std::vector<std::vector<palvio::testing::Game>>& rounds) {
  rig.dir.write("Palvio1.Dat", palvio::testing::fourPlayerRoster());
  for (std::size_t r = 0; r < rounds.size(); ++r)
    rig.dir.write(core::roundFileName(static_cast<int>(r) + 1),
                  palvio::testing::roundBytes(0, 0, rounds[r]));
}

TEST(ResultsFromTheMenu, ItemTwoEntersTheResultsAndItemThreeShowsTheStandings) {
  SessionRig rig;
  writeRounds(rig, {palvio::testing::kUnplayedRound});
  // Two Downs reach item 2. The eight digits fill both games without a key in between: 40-24, then
  // 32-32. Enter confirms and brings up the standings, and Esc returns to the menu with item 2
  // still selected, so one Down is enough for item 3.
  runMenu(rig, {{"Down"},
                {"Down"},
                {"Enter"},
                {"4", "0", "2", "4", "3", "2", "3", "2"},
                {"Enter"},
                {"Esc"},
                {"Down"},
                {"Enter"},
                {"Esc"}});
  const auto& views = rig.terminal.views;

  // Nine scripted steps plus the closing Esc and S.
  ASSERT_EQ(views.size(), 11u);
  EXPECT_TRUE(isResultEntry(views[3]));
  EXPECT_EQ(textOf(views[5], 34, 2, 12), " CLASSIFICA ") << "after the confirmation";
  EXPECT_EQ(textOf(views[5], 9, 5, 11), "Rossi Mario");
  EXPECT_EQ(textOf(views[6], 36, 7, 10), "TURNO : 1 ");
  // The low four bits of the attribute are the text colour; the mask leaves the background out of
  // the comparison.
  EXPECT_EQ(cellOf(views[6], 35, 12).attr & 0x0F, platform::kWhite) << "pairing is open again";
  EXPECT_EQ(textOf(views[8], 34, 2, 12), " CLASSIFICA ") << "item 3";
  EXPECT_EQ(rig.state->resultsComplete, 1);
  EXPECT_TRUE(rig.dir.exists("Rating.TXT"));
  EXPECT_TRUE(rig.dir.exists("Risult.TXT"));
  // 72 bytes: 4 leading ones, 10 for each of the two games and 12 for each of the four players.
  EXPECT_EQ(rig.dir.read("Turno.001").size(), 4u + 2 * 10 + 4 * 12);
}

// The draft keeps them when another round is shown in between.
TEST(ResultsFromTheMenu, TypedDigitsSurviveEscapeAndAStepToAnotherRound) {
  SessionRig rig;
  writeRounds(rig, {palvio::testing::kRound1, palvio::testing::kUnplayedRound});
  // The menu keeps its selection, so the moves add up: two Downs to item 2, two more to the item
  // that steps back to round 1, one more to the item that steps forward to round 2, then three Ups
  // back to item 2.
  runMenu(rig, {{"Down"},
                {"Down"},
                {"Enter"},
                {"3", "2"},
                {"Esc"},  // type, leave
                {"Enter"},
                {"Esc"},  // reopen
                {"Down"},
                {"Down"},
                {"Enter"},
                {"Down"},
                {"Enter"},  // round 1, round 2
                {"Up"},
                {"Up"},
                {"Up"},
                {"Enter"},
                {"Esc"}});
  // Four entry views: before typing, after typing 32, after reopening, and after the visit to
  // round 1. Round 1 is never opened for entry, so it adds no field.
  EXPECT_EQ(firstFields(rig), (std::vector<std::string>{"..--..", "32--..", "32--..", "32--.."}));
  // The unconfirmed digits are in Bozza.002; the round file itself must not change.
  EXPECT_EQ(rig.dir.read("Turno.002"),
            palvio::testing::roundBytes(0, 0, palvio::testing::kUnplayedRound));
  EXPECT_TRUE(rig.dir.exists("Bozza.002"));
  EXPECT_FALSE(rig.dir.exists("Bozza.001")) << "nothing typed in round 1";
  EXPECT_EQ(rig.state->resultsComplete, 0);
}

TEST(ResultsFromTheMenu, ATeamTournamentGetsTheBoardLines) {
  SessionRig rig;
  rig.dir.write("Palvio1.Dat", palvio::testing::rosterBytes(
                                   "Torneo a squadre", {"Squadra A", "Rossi", "Bianchi", "Verdi",
                                                        "Squadra B", "Neri", "Gialli", "Blu"}));
  // The pairing 0-1 names teams, not roster places: each team takes four places, its name and then
  // its three players.
  rig.dir.write("Turno.001", palvio::testing::roundBytes(1, 0, {{0, 1, "..", ".."}}));
  runMenu(rig, {{"Down"}, {"Down"}, {"Enter"}, {"Esc"}});
  const View& entry = rig.terminal.views.at(3);
  ASSERT_TRUE(isResultEntry(entry));
  // Black is listed first. Board 2 has the colours reversed, so Gialli of Squadra B stands on the
  // left there.
  const std::vector<std::pair<std::string, std::string>> boards = {
      {"Rossi", "Neri"}, {"Gialli", "Bianchi"}, {"Verdi", "Blu"}};
  for (int line = 0; line < 3; ++line) {
    const auto& [black, white] = boards[static_cast<std::size_t>(line)];
    EXPECT_EQ(textOf(entry, 4, 6 + 2 * line, black.size()), black);
    EXPECT_EQ(textOf(entry, 48, 6 + 2 * line, white.size()), white);
  }
}

TEST(ResultsFromTheMenu, ASaveThatFailsLeavesTheDirectorInTheMenuWithTheFilesIntact) {
  SessionRig rig;
  writeRounds(rig, {palvio::testing::kRound1, palvio::testing::kUnplayedRound});
  rig.dir.write("Risult.TXT", "old");
  console::installDiskErrorPrompt(rig.console, rig.files, [] { FAIL() << "Exit chosen"; });
  // Fails just the creation of Turno.002, which is the first write the confirmation must get
  // through.
  palvio::testing::FailOnName fault("Turno.002", EIO, platform::FileCall::kCreate);
  rig.files.setFaultInjector(&fault);
  runMenu(
      rig,
      {{"Down"}, {"Down"}, {"Enter"}, {"4", "0", "2", "4", "3", "2", "3", "2"}, {"Enter"}, {"C"}});
  const auto& views = rig.terminal.views;

  // Six steps plus two. No Esc is needed after C, because the failed save goes back to the menu
  // without showing the standings.
  ASSERT_EQ(views.size(), 8u);
  EXPECT_EQ(textOf(views[5], 29, 12, 11), "Disk error.");
  const View& menu = views[6];
  EXPECT_EQ(textOf(menu, 36, 7, 10), "TURNO : 2 ");
  EXPECT_EQ(cellOf(menu, 35, 12).attr & 0x0F, platform::kLightGray) << "pairing stays closed";
  EXPECT_EQ(rig.dir.read("Turno.002"),
            palvio::testing::roundBytes(0, 0, palvio::testing::kUnplayedRound));
  EXPECT_EQ(rig.dir.read("Risult.TXT"), "old");
  EXPECT_FALSE(rig.dir.exists("Rating.TXT"));
  EXPECT_EQ(rig.state->resultsComplete, 0);
  // A win is worth 2 points, so a total that already counted round 2 could differ from this one.
  EXPECT_EQ(rig.state->standings[0].points, 2) << "the standings after round 1";
  console::removeDiskErrorPrompt(rig.files);
}

}  // namespace
}  // namespace palvio::session
