// The pairing command from the menu's point of view: the windows and questions it shows, the
// files it leaves, and the tournament it leaves behind when it is refused or a save fails.
#include "session/pair_next_round.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/round_file.h"
#include "core/tournament_reading.h"
#include "fixtures/file_faults.h"
#include "fixtures/screen_pictures.h"
#include "fixtures/tournament_value.h"
#include "pairing/screen_rig.h"
#include "session/load_tournament.h"

namespace palvio::session {
namespace {

using core::PairingRecord;
using palvio::testing::game;
using platform::makeAttr;
using namespace pairing::testing;

// Expected bytes of the cycle table. Word 0 is the number of the current cycle and word n the
// round at which cycle n starts: {2, 1, 3} means cycle 2 is running, cycle 1 began at round 1 and
// cycle 2 at round 3. The remaining words are filled with zeros, since the file has a fixed
// length.
std::string cycleFile(std::vector<std::int16_t> words) {
  words.resize(core::kCycleWords, 0);
  return palvio::testing::wordsFile(words);
}

// Bytes expected for a round just paired, where the games carry no scores. The two modes are part
// of the file, so team and round-robin tests must pass them.
std::string unplayedRound(const std::vector<PairingRecord>& games, int teamMode = 0,
                          int roundRobinMode = 0) {
  return palvio::testing::roundFile(teamMode, roundRobinMode, games);
}

// The command on the state as loading leaves it: the rounds on file held (read here unless
// the test has taken them already).
void run(ScreenRig& rig) {
  // A test that compares the state before and after calls heldRounds itself, so that its copy
  // already has the rounds. The sizes then agree and nothing is read again here; otherwise the
  // rounds are read before the command starts.
  if (static_cast<int>(rig.state->rounds.size()) != rig.state->lastRound)
    palvio::testing::heldRounds(*rig.state, rig.files);
  // New for each run, so nothing about publishing carries over from one run to the next.
  session::PublishedSite published;
  session::pairNextRound(rig.console, *rig.state, rig.files, *rig.printer, rig.clock, published);
}

// An odd number on purpose: the bye entry takes slot 7, after the players in slots 0 to 6.
const std::vector<std::string> kSeven = {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo",
                                         "Gialli Rosa", "Blu Marco",    "Viola Sara"};

// The question of the first round, in the round's window over the main menu.
constexpr std::string_view kRandomFirstRound = R"(


 ╔══════════════════════════════ Accoppiamenti ══════════════════════════════╗
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                      ╔═════ Tipo Accoppiamento ═════╗                     ║
 ║                      ║                              ║                     ║
 ║                      ║   1° Turno Casuale ? (S/N)   ║                     ║
 ║                      ║                              ║                     ║
 ║                      ╚══════════════════════════════╝                     ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ╚═══════════════════════════════════════════════════════════════════════════╝
                S - Stampa Accoppiamenti
)";
// Seven players in roster order, the BYE last.
constexpr std::string_view kSevenPaired = R"(


 ╔══════════════════════════════ Accoppiamenti ══════════════════════════════╗
 ║                                                                           ║
 ║ Rossi Mario                      Versus     Bianchi Luca                  ║
 ║                                                                           ║
 ║ Verdi Anna                       Versus     Neri Paolo                    ║
 ║                                                                           ║
 ║ Gialli Rosa                      Versus     Blu Marco                     ║
 ║                                                                           ║
 ║ Viola Sara                       Versus     **-B-Y-E-**                   ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ║                                                                           ║
 ╚═══════════════════════════════════════════════════════════════════════════╝
                S - Stampa Accoppiamenti    V - Incontri Vietati C - Cambio
)";

TEST(PairNextRoundScreen, FirstRoundInRosterOrderIsStoredAndListed) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven);
  const View before = wholeScreen(rig.screen);
  // "N" declines the random order, so the round pairs the roster as it stands; ESC then leaves the
  // list.
  rig.terminal.step({"N"});
  rig.terminal.step({"Esc"});
  run(rig);

  ASSERT_EQ(rig.views().size(), 2u);
  const View& question = rig.views()[0];
  EXPECT_EQ(palvio::testing::screenText(question), kRandomFirstRound.substr(1));
  // Column 29 of row 12 is the first character of the question.
  EXPECT_EQ(palvio::testing::cellOf(question, 29, 12).attr,
            makeAttr(platform::kWhite, platform::kBlack));
  // The key "S" is drawn in red on the grey status line.
  EXPECT_EQ(palvio::testing::cellOf(question, 17, 25).attr,
            makeAttr(platform::kRed, platform::kLightGray));
  // The text of the status line ends well before column 78, so this checks that its background
  // runs on past the text.
  EXPECT_EQ(palvio::testing::cellOf(question, 78, 25).attr,
            makeAttr(platform::kBlack, platform::kLightGray));

  const View& list = rig.views()[1];
  EXPECT_EQ(palvio::testing::screenText(list), kSevenPaired.substr(1));
  EXPECT_EQ(palvio::testing::cellOf(list, 4, 5).attr, makeAttr(platform::kYellow, platform::kBlue));

  // Neighbours in the roster meet, and index 7, the opponent of the seventh player, is the bye
  // entry.
  EXPECT_EQ(rig.dir.read("Turno.001"),
            unplayedRound({game(0, 1), game(2, 3), game(4, 5), game(6, 7)}));
  // The first round also starts the cycle table: cycle 1 is current and begins at round 1.
  EXPECT_EQ(rig.dir.read("Palvio3.Dat"), cycleFile({1, 1}));
  EXPECT_FALSE(rig.dir.exists("Palvio1.Dat")) << "the order did not change";
  EXPECT_EQ(rig.state->currentRound, 1);
  EXPECT_EQ(rig.state->lastRound, 1);
  EXPECT_EQ(rig.state->resultsComplete, 0);
  // The status line is left out of the comparison; everything above it must be as it was before
  // the command.
  EXPECT_EQ(aboveStatusLine(wholeScreen(rig.screen)), aboveStatusLine(before));
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(PairNextRoundScreen, EscapeAtTheFirstRoundQuestionChangesNothing) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven);
  // Starting the first round clears the points, so a non-zero value here would betray a reset made
  // before the question was answered.
  rig.state->standings[0].points = 4;
  const core::TournamentState stateBefore = palvio::testing::heldRounds(*rig.state, rig.files);
  const View before = wholeScreen(rig.screen);
  // Keys that are no answer are ignored; Del arrives as scan code 83, the code of "S".
  rig.terminal.step({"x", "Del", "Esc"});
  run(rig);

  // The three keys belong to one step, so they share a single view and the question is the only
  // screen shown.
  EXPECT_EQ(rig.views().size(), 1u);
  EXPECT_TRUE(*rig.state == stateBefore);
  for (const char* name : {"Turno.001", "Palvio1.Dat", "Palvio3.Dat"})
    EXPECT_FALSE(rig.dir.exists(name)) << name;
  EXPECT_EQ(aboveStatusLine(wholeScreen(rig.screen)), aboveStatusLine(before));
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(PairNextRoundScreen, RandomFirstRoundSavesTheNewOrderAndStartsFromNothing) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven);
  for (int i = 0; i < 8; ++i) {
    // Old standings for all eight slots, so that the reset can be seen. The 3 is the
    // Sonneborn-Berger value, which the checks below expect to survive.
    rig.state->standings[static_cast<std::size_t>(i)] = {6, 20, 3, 5, 2, 0};
  }
  // A lower-case answer counts as well.
  rig.terminal.step({"s"});
  rig.terminal.step({"Esc"});
  run(rig);

  // Taken after the run, so it holds the shuffled order. The file is compared with memory, since
  // the order itself is not known in advance.
  std::vector<core::EntrantName> slots(rig.state->roster.begin(), rig.state->roster.begin() + 8);
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), palvio::testing::rosterFile("Torneo di prova", slots));
  EXPECT_TRUE(core::isByeEntry(slots[7])) << "the bye entry keeps its place";
  // Holds as long as the shuffle moves the first player out of slot 0; a change to the random
  // order could upset this check without an error in the saving.
  EXPECT_NE(slots[0].text, palvio::testing::typedName(kSeven[0]).text) << "the order is new";
  // The round pairs the entrants in their new order, and the list names them so.
  EXPECT_EQ(rig.dir.read("Turno.001"),
            unplayedRound({game(0, 1), game(2, 3), game(4, 5), game(6, 7)}));
  // The list has room for 29 characters of a name, so the stored text is cut to the same length.
  EXPECT_EQ(palvio::testing::textOf(rig.views()[1], 4, 5, 29),
            std::string(rig.state->roster[0].text.data(), 29));
  for (int i = 0; i < 8; ++i) {
    const core::StandingsEntry& entry = rig.state->standings[static_cast<std::size_t>(i)];
    EXPECT_EQ(entry.points, 0);
    EXPECT_EQ(entry.discBalance, 0);
    EXPECT_EQ(entry.buchholz, 0);
    EXPECT_EQ(entry.lowestOpponentPoints, 0);
    EXPECT_EQ(entry.sonnebornBerger, 3) << "kept";
  }
}

TEST(PairNextRoundScreen, RandomOrderThatCannotBeSavedPairsNothing) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven);
  const core::TournamentState stateBefore = palvio::testing::heldRounds(*rig.state, rig.files);
  // The roster is saved before the round is paired, so a failure here must stop the command before
  // the cycle table or the round is written.
  palvio::testing::FailOnName fault("Palvio1.Dat", EIO);
  rig.files.setFaultInjector(&fault);
  rig.terminal.step({"S"});
  run(rig);

  EXPECT_EQ(rig.views().size(), 1u) << "no list";
  // The comparison covers the roster too, so the new order must have been taken back in memory.
  EXPECT_TRUE(*rig.state == stateBefore);
  EXPECT_FALSE(rig.dir.exists("Turno.001"));
  EXPECT_FALSE(rig.dir.exists("Palvio3.Dat"));
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(PairNextRoundScreen, SavedRandomOrderStaysWhenTheRoundCannotBeSaved) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven);
  // The roster is already on disk when this save fails. The test therefore expects two outcomes:
  // the shuffled order stays, while the round and its cycle table entry are undone.
  palvio::testing::FailOnName fault("Turno.001", EIO);
  rig.files.setFaultInjector(&fault);
  rig.terminal.step({"S"});
  run(rig);

  std::vector<core::EntrantName> slots(rig.state->roster.begin(), rig.state->roster.begin() + 8);
  EXPECT_EQ(rig.dir.read("Palvio1.Dat"), palvio::testing::rosterFile("Torneo di prova", slots))
      << "the roster in memory is the one on disk";
  EXPECT_NE(slots[0].text, palvio::testing::typedName(kSeven[0]).text);
  EXPECT_FALSE(rig.dir.exists("Turno.001"));
  EXPECT_FALSE(rig.dir.exists("Palvio3.Dat")) << "the cycle table is put back as it was";
  // Still before round 1, so the command can be given again with the saved order.
  EXPECT_EQ(rig.state->currentRound, 0);
  EXPECT_EQ(rig.state->lastRound, 0);
  EXPECT_EQ(rig.state->resultsComplete, 1);
}

// Four players after round 1, with rounds 2 and 3 of an earlier run still on disk and a
// second cycle recorded from round 3; the menu has stepped back to round 1.
struct SteppedBack {
  SteppedBack() {
    seatPlayers(*rig.state, {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"}, 1);
    // The last round lies beyond the current round 1, which is what makes the command ask before
    // it pairs round 2.
    rig.state->lastRound = 3;
    // Word 0 and word 2 of the cycle table in memory, matching the {2, 1, 3} written to
    // Palvio3.Dat below.
    rig.state->cycleStarts[0] = 2;
    rig.state->cycleStarts[2] = 3;
    // The pairing table holds the games of the current round, here round 1.
    rig.state->pairings[0] = game(0, 1, "40", "24");
    rig.state->pairings[1] = game(2, 3, "32", "32");
    rig.dir.write("Turno.001", palvio::testing::playedRound(
                                   4, {game(0, 1, "40", "24"), game(2, 3, "32", "32")}));
    rig.dir.write("Turno.002", unplayedRound({game(0, 3), game(1, 2)}));
    rig.dir.write("Turno.003", unplayedRound({game(0, 2), game(3, 1)}));
    rig.dir.write("Palvio3.Dat", cycleFile({2, 1, 3}));
    // Drafts of the scores typed so far, one score of the first game in each; they must disappear
    // together with the rounds they belong to.
    rig.dir.write("Bozza.002", unplayedRound({game(0, 3, "40", ".."), game(1, 2)}));
    rig.dir.write("Bozza.003", unplayedRound({game(0, 2, "33", ".."), game(3, 1)}));
  }
  ScreenRig rig;
};

TEST(PairNextRoundScreen, AnEarlierRoundIsPairedOnlyWhenTheLaterRoundsMayGo) {
  // "N" and ESC both refuse and must have the same effect.
  for (const char* answer : {"N", "Esc"}) {
    SCOPED_TRACE(answer);
    SteppedBack fixture;
    ScreenRig& rig = fixture.rig;
    const core::TournamentState stateBefore = palvio::testing::heldRounds(*rig.state, rig.files);
    const View before = wholeScreen(rig.screen);
    // "x" and "Enter" come first in the same step and must be passed over. If either were taken as
    // an answer, the last key would not be the one that decided.
    rig.terminal.step({"x", "Enter", answer});
    run(rig);

    ASSERT_EQ(rig.views().size(), 1u) << "the other keys are no answer";
    const View& question = rig.views()[0];
    EXPECT_EQ(palvio::testing::screenText(question, 25, 10, 56, 15),
              palvio::testing::kDropLaterRounds.substr(1));
    EXPECT_EQ(palvio::testing::cellOf(question, 29, 13).attr,
              makeAttr(platform::kWhite, platform::kBlack));
    // The mask keeps the background and blink bits of a cell in the window's blank margin, where
    // the text colour does not show.
    EXPECT_EQ(palvio::testing::cellOf(question, 27, 11).attr & 0xF0, platform::kBlack << 4);
    // The status line is included here, unlike in the tests where the pairing window has been
    // opened.
    EXPECT_EQ(wholeScreen(rig.screen), before);
    EXPECT_TRUE(*rig.state == stateBefore);
    // Refusing must leave the later rounds and their score drafts on disk.
    for (const char* name : {"Turno.002", "Turno.003", "Bozza.002", "Bozza.003"})
      EXPECT_TRUE(rig.dir.exists(name)) << name;
    EXPECT_EQ(rig.dir.read("Turno.002"), unplayedRound({game(0, 3), game(1, 2)}));
    EXPECT_EQ(rig.dir.read("Palvio3.Dat"), cycleFile({2, 1, 3}));
  }
}

TEST(PairNextRoundScreen, PairingAnEarlierRoundAgainDropsTheLaterRoundsAndCycles) {
  SteppedBack fixture;
  ScreenRig& rig = fixture.rig;
  rig.terminal.step({"S"});
  rig.terminal.step({"Esc"});
  run(rig);

  // The notice is on screen while the engine works.
  ASSERT_FALSE(rig.terminal.refreshed.empty());
  // Screens pushed out without waiting for a key are kept apart from the views, so the notice is
  // looked for here.
  const View& working = rig.terminal.refreshed.front();
  EXPECT_EQ(palvio::testing::screenText(working, 29, 10, 52, 14),
            palvio::testing::kWorkingNotice.substr(1));
  // The blink bit is part of the text colour passed in, so the notice is blinking white on black.
  EXPECT_EQ(palvio::testing::cellOf(working, 33, 12).attr,
            makeAttr(platform::kWhite | platform::kBlink, platform::kBlack));

  // Round 1 had 0 against 1 and 2 against 3, so neither pair may return. The fixture's file had 0
  // against 3 and 1 against 2, which shows that it was really replaced.
  EXPECT_EQ(rig.dir.read("Turno.002"), unplayedRound({game(0, 2), game(1, 3)}));
  EXPECT_FALSE(rig.dir.exists("Turno.003"));
  EXPECT_TRUE(rig.dir.exists("Turno.001"));
  // The scores typed for the rounds replaced go with them.
  EXPECT_FALSE(rig.dir.exists("Bozza.002"));
  EXPECT_FALSE(rig.dir.exists("Bozza.003"));
  // Word 0 names cycle 1 again: the cycle begun at round 3 is forgotten with that round.
  EXPECT_EQ(rig.dir.read("Palvio3.Dat"), cycleFile({1, 1}));
  // Memory must agree with the file: the cycle number is back to 1 and the start of cycle 2 is
  // cleared.
  EXPECT_EQ(rig.state->cycleStarts[0], 1);
  EXPECT_EQ(rig.state->cycleStarts[2], 0);
  EXPECT_EQ(rig.state->currentRound, 2);
  EXPECT_EQ(rig.state->lastRound, 2);
  EXPECT_EQ(rig.state->resultsComplete, 0);
}

// Round 2 was played before a late entry; paired again it is the whole field's: the old round
// and the later ones go first, and Palvio6.Dat keeps the field of round 1 alone.
TEST(PairNextRoundScreen, ARoundPlayedBeforeALateEntryIsPairedAgainByTheWholeField) {
  ScreenRig rig;
  for (const auto& [name, bytes] : palvio::testing::lateEntryTournament())
    rig.dir.write(name, bytes);
  session::loadTournament(*rig.state, rig.files);
  ASSERT_EQ(rig.state->entrantCount, 6);
  // Loading ends on round 3, so two steps back make round 1 current and round 2 the one to be
  // paired.
  session::stepToPreviousRound(*rig.state);
  session::stepToPreviousRound(*rig.state);
  rig.terminal.step({"S"});
  rig.terminal.step({"Esc"});
  run(rig);

  EXPECT_FALSE(rig.dir.exists("Turno.003"));
  // The single word is the field of round 1, four entrants. Round 2 now has the whole field of six
  // and needs no entry.
  EXPECT_EQ(rig.dir.read("Palvio6.Dat"), palvio::testing::wordsFile({4}));
  EXPECT_EQ(rig.state->roundFields, (std::vector<std::int16_t>{4}));
  EXPECT_EQ(rig.state->lastRound, 2);
  // Read afresh from disk, so the checks below compare what was saved with what is held in memory.
  const core::Tournament reread =
      core::readTournament(rig.files, core::TeamMode::kIndividual, core::RoundRobinMode::kSwiss);
  // The pointer is used straight away below, so the test must stop here if round 2 was not found.
  ASSERT_NE(reread.round(2), nullptr);
  EXPECT_EQ(reread.round(2)->records.size(), 3u) << "the six paired";
  EXPECT_EQ(reread.round(1)->records.size(), 2u);
  // Rounds are numbered from 1 but held from index 0, so rounds[1] is round 2.
  EXPECT_EQ(*reread.round(2), rig.state->rounds[1]);
}

TEST(PairNextRoundScreen, ASaveThatFailsLeavesTheTournamentAsItWas) {
  // The two saves are made to fail in turn, the cycle table and then the round. The second case
  // shows that a cycle table already written is put back.
  for (const char* failing : {"Palvio3.Dat", "Turno.002"}) {
    SteppedBack fixture;
    ScreenRig& rig = fixture.rig;
    const core::TournamentState stateBefore = palvio::testing::heldRounds(*rig.state, rig.files);
    const std::string round2 = rig.dir.read("Turno.002");
    palvio::testing::FailOnName fault(failing, EIO);
    rig.files.setFaultInjector(&fault);
    rig.terminal.step({"S"});
    // Just the answer to the question is queued. A list would wait for a key that the script does
    // not have.
    EXPECT_NO_THROW(run(rig)) << failing << ": no list is shown";
    // The fault is removed before the checks, so they run with file access working normally.
    rig.files.setFaultInjector(nullptr);

    EXPECT_TRUE(*rig.state == stateBefore) << failing;
    EXPECT_EQ(rig.dir.read("Turno.002"), round2) << failing;
    EXPECT_TRUE(rig.dir.exists("Turno.003")) << failing;
    EXPECT_EQ(rig.dir.read("Palvio3.Dat"), cycleFile({2, 1, 3})) << failing;
    EXPECT_EQ(rig.console.windows.size(), 1u) << failing;
  }
}

TEST(PairNextRoundScreen, TeamRoundStoresItsBoardsFromTheTeamMatches) {
  ScreenRig rig;
  // Four teams of three players fill sixteen entries, each team's name in front of its players.
  seatTeams(*rig.state, 4);
  // Boards of an earlier round still in the table must not reach the file.
  for (int k = 2; k < 8; ++k)
    rig.state->pairings[static_cast<std::size_t>(k)] = game(99, 98, "40", "24");
  rig.terminal.step({"N"});
  rig.terminal.step({"Esc"});
  run(rig);

  // The first two records are matches between teams numbered 0 to 3; the six boards after them use
  // entry numbers. Team 2 against team 3 gives players 9 to 11 against 13 to 15, and on the middle
  // board of each match the colours change over, as in 14 against 10.
  EXPECT_EQ(rig.dir.read("Turno.001"),
            unplayedRound({game(0, 1), game(2, 3), game(1, 5), game(6, 2), game(3, 7), game(9, 13),
                           game(14, 10), game(11, 15)},
                          /*teamMode=*/1));
}

TEST(PairNextRoundScreen, NewRoundRobinLegIsRecordedInTheCycleTable) {
  ScreenRig rig;
  // Four players need three rounds to meet each other once, so the round after the third opens a
  // new leg.
  seatPlayers(*rig.state, {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"}, 3);
  rig.state->roundRobinMode = core::RoundRobinMode::kTableColours;
  // One key is enough: no question comes before the list, because a new leg follows from the
  // table.
  rig.terminal.step({"Esc"});
  run(rig);

  // Leg 2 plays the first row of the table with the colours reversed.
  EXPECT_EQ(rig.dir.read("Turno.004"),
            unplayedRound({game(3, 0), game(2, 1)}, 0, /*roundRobinMode=*/2));
  // The second leg is recorded as cycle 2, starting at round 4.
  EXPECT_EQ(rig.dir.read("Palvio3.Dat"), cycleFile({2, 1, 4}));
}

TEST(PairNextRoundScreen, ANewLegThatCannotBeStoredIsNotRecorded) {
  // Whichever of the two files fails, neither may be left behind, or the disk would show a leg
  // that the state does not have.
  for (const char* failing : {"Palvio3.Dat", "Turno.004"}) {
    ScreenRig rig;
    seatPlayers(*rig.state, {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"}, 3);
    rig.state->roundRobinMode = core::RoundRobinMode::kTableColours;
    const core::TournamentState stateBefore = palvio::testing::heldRounds(*rig.state, rig.files);
    palvio::testing::FailOnName fault(failing, EIO);
    rig.files.setFaultInjector(&fault);
    EXPECT_NO_THROW(run(rig)) << failing << ": no list is shown";
    rig.files.setFaultInjector(nullptr);

    EXPECT_TRUE(*rig.state == stateBefore) << failing << ": leg 1 goes on";
    // There was no cycle table before the command, so undoing it means that the file is gone
    // again.
    EXPECT_FALSE(rig.dir.exists("Palvio3.Dat")) << failing;
    EXPECT_FALSE(rig.dir.exists("Turno.004")) << failing;
  }
}

// Four players who have all met in rounds 1 to 3 of the first cycle: round 4 cannot be paired
// without a rematch.
struct AllMet {
  AllMet() {
    seatPlayers(*rig.state, {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"}, 3);
    // Four players make six pairs, and these three rounds use each one once: 0-1, 2-3, 0-2, 1-3,
    // 0-3 and 1-2.
    const std::vector<std::vector<PairingRecord>> rounds = {
        {game(0, 1, "40", "24"), game(2, 3, "32", "32")},
        {game(0, 2, "33", "31"), game(3, 1, "20", "44")},
        {game(0, 3, "10", "54"), game(2, 1, "32", "30")}};
    for (std::size_t r = 0; r < rounds.size(); ++r)
      rig.dir.write(core::roundFileName(static_cast<int>(r) + 1),
                    palvio::testing::playedRound(4, rounds[r]));
    // The current round is 3, so its two games fill the pairing table.
    rig.state->pairings[0] = rounds[2][0];
    rig.state->pairings[1] = rounds[2][1];
  }
  ScreenRig rig;
};

TEST(PairNextRoundScreen, ImpossibleRoundRefusedStaysAtTheRoundBefore) {
  AllMet fixture;
  ScreenRig& rig = fixture.rig;
  const std::string round3 = rig.dir.read("Turno.003");
  // The state a refusal must come back to, apart from the flag checked below.
  const core::TournamentState expected = palvio::testing::heldRounds(*rig.state, rig.files);
  const View before = wholeScreen(rig.screen);
  // ESC is no answer here.
  rig.terminal.step({"Esc", "n"});
  run(rig);

  ASSERT_EQ(rig.views().size(), 1u);
  const View& dialog = rig.views()[0];
  constexpr std::string_view kImpossible = R"(
╔══ ACCOPPIAMENTO IMPOSSIBILE !! ══╗
║                                  ║
║  Si vuole comunque continuare    ║
║  il torneo ? (S/N)               ║
╚══════════════════════════════════╝
)";
  EXPECT_EQ(palvio::testing::screenText(dialog, 23, 10, 58, 14), kImpossible.substr(1));
  EXPECT_EQ(palvio::testing::cellOf(dialog, 26, 12).attr,
            makeAttr(platform::kWhite, platform::kBlack));

  EXPECT_EQ(rig.state->currentRound, 3);
  // Refusing leaves this one mark on the state. It is cleared two checks further on so that the
  // rest can be compared as a whole.
  EXPECT_TRUE(rig.state->pairingDeclined) << "pairing is no longer offered";
  EXPECT_EQ(rig.state->resultsComplete, 1) << "round 3 is still confirmed";
  rig.state->pairingDeclined = false;
  EXPECT_TRUE(*rig.state == expected) << "round 3's records and standings are back";
  EXPECT_FALSE(rig.dir.exists("Turno.004"));
  EXPECT_FALSE(rig.dir.exists("Palvio3.Dat"));
  EXPECT_EQ(rig.dir.read("Turno.003"), round3);
  EXPECT_EQ(aboveStatusLine(wholeScreen(rig.screen)), aboveStatusLine(before));
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(PairNextRoundScreen, ImpossibleRoundAcceptedPairsItAgainInANewCycle) {
  AllMet fixture;
  ScreenRig& rig = fixture.rig;
  const View before = wholeScreen(rig.screen);
  // "S" accepts a rematch and ESC closes the list of the round paired after it.
  rig.terminal.step({"S"});
  rig.terminal.step({"Esc"});
  run(rig);

  // Cycle 2 starts at round 4, so meetings from rounds 1 to 3 no longer stand in the way.
  EXPECT_EQ(rig.dir.read("Palvio3.Dat"), cycleFile({2, 1, 4}));
  EXPECT_EQ(rig.state->currentCycle, 2);
  EXPECT_EQ(rig.state->currentRound, 4);
  EXPECT_EQ(rig.state->lastRound, 4);
  EXPECT_EQ(rig.state->resultsComplete, 0);
  // The first round of a cycle pairs the ranking top down; the list is the nested run's.
  const auto stored = core::parseRoundFile(rig.dir.read("Turno.004"), 2, 0);
  ASSERT_EQ(stored.records.size(), 2u);
  std::vector<std::vector<int>> pairs;
  for (const PairingRecord& record : stored.records) {
    // Colours are not the point here, so each pair is sorted before comparing; the order of the
    // games still counts.
    std::vector<int> pair = {record.black, record.white};
    std::sort(pair.begin(), pair.end());
    pairs.push_back(pair);
  }
  EXPECT_EQ(pairs, (std::vector<std::vector<int>>{{0, 1}, {2, 3}}));
  // The question and one list: pairing again within the command must not show a second list.
  ASSERT_EQ(rig.views().size(), 2u);
  const std::string first(
      rig.state->roster[static_cast<std::size_t>(stored.records[0].black)].text.data(), 29);
  EXPECT_EQ(palvio::testing::textOf(rig.views()[1], 4, 5, 29), first);
  EXPECT_EQ(aboveStatusLine(wholeScreen(rig.screen)), aboveStatusLine(before));
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(PairNextRoundScreen, ANewCycleStaysWhenTheRoundPairedInItCannotBeSaved) {
  AllMet fixture;
  ScreenRig& rig = fixture.rig;
  // The fault hits the round alone, so the cycle table written just before it succeeds.
  palvio::testing::FailOnName fault("Turno.004", EIO);
  rig.files.setFaultInjector(&fault);
  rig.terminal.step({"S"});
  EXPECT_NO_THROW(run(rig)) << "no list is shown";
  rig.files.setFaultInjector(nullptr);

  // The cycle was saved before the round was paired in it: memory and disk agree on it.
  EXPECT_EQ(rig.dir.read("Palvio3.Dat"), cycleFile({2, 1, 4}));
  EXPECT_EQ(rig.state->currentCycle, 2);
  // Cycle 2 is recorded from round 4 although round 3 is still current. Giving the command again
  // would pair round 4 inside that cycle.
  EXPECT_EQ(rig.state->cycleStarts[2], 4);
  EXPECT_EQ(rig.state->currentRound, 3);
  EXPECT_EQ(rig.state->lastRound, 3);
  EXPECT_FALSE(rig.dir.exists("Turno.004"));
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(PairNextRoundScreen, UnpairableFieldOpensNoCycleThatCouldNotHelp) {
  ScreenRig rig;
  // A damaged roster: three players and no bye entry.
  seatPlayers(*rig.state, {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"});
  // An odd number of entrants with no bye entry leaves one player without an opponent, whatever
  // has been played.
  rig.state->entrantCount = 3;
  // "N" chooses roster order, and the "S" after it accepts to go on although the round is
  // impossible.
  rig.terminal.step({"N"});
  rig.terminal.step({"S"});
  run(rig);

  // No games have been played, so a new cycle would free no pair. It must not be opened, even
  // though the user agreed to go on.
  EXPECT_FALSE(rig.dir.exists("Palvio3.Dat"));
  EXPECT_FALSE(rig.dir.exists("Turno.001"));
  EXPECT_EQ(rig.state->currentCycle, 1);
  EXPECT_EQ(rig.state->currentRound, 0);
  // The outcome is the same as a refusal: pairing is marked as declined and the tournament stays
  // before round 1.
  EXPECT_TRUE(rig.state->pairingDeclined);
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

// Requests the files cannot record show a notice and leave everything as it was.
TEST(PairNextRoundScreen, LimitsOfTheFilesAreRefusedWithANotice) {
  struct LimitCase {
    std::string name;
    // Prepares the new rig of the case, before the state to compare with is copied.
    std::function<void(ScreenRig&)> setUp;
    // The last step is the key that closes the notice; steps before it answer questions.
    std::vector<std::vector<std::string>> steps;
    std::string notice;
  };
  const std::vector<LimitCase> table = {
      {"round 1000",
       [](ScreenRig& rig) { seatPlayers(*rig.state, kSeven, core::kMaxRounds); },
       {{"x"}},
       "Limite di 999 turni!!"},
      {"round-robin leg after cycle 49",
       [](ScreenRig& rig) {
         // Three rounds complete a leg for four players, so the next round would need cycle 50.
         seatPlayers(*rig.state, {"Rossi Mario", "Bianchi Luca", "Verdi Anna", "Neri Paolo"}, 3);
         rig.state->roundRobinMode = core::RoundRobinMode::kTableColours;
         // Both the cycle in use and word 0 of the table must name the last cycle, or state and
         // table would disagree.
         rig.state->currentCycle = rig.state->cycleStarts[0] = core::kMaxCycles;
         // Cycle 49 begins at round 1, so the three rounds already played count as part of it.
         rig.state->cycleStarts[core::kMaxCycles] = 1;
       },
       {{"x"}},
       "Limite di 49 cicli!!"},
      {"impossible round accepted in cycle 49",
       [](ScreenRig& rig) {
         // The fixture has a rig of its own that ends with this function, so its round files and
         // its state are copied into the rig under test.
         AllMet fixture;
         for (int r = 1; r <= 3; ++r) {
           const std::string name = core::roundFileName(r);
           rig.dir.write(name, fixture.rig.dir.read(name));
         }
         *rig.state = *fixture.rig.state;
         rig.state->currentCycle = rig.state->cycleStarts[0] = core::kMaxCycles;
         rig.state->cycleStarts[core::kMaxCycles] = 1;
       },
       {{"S"}, {"x"}},
       "Limite di 49 cicli!!"},
  };
  for (const LimitCase& c : table) {
    ScreenRig rig;
    c.setUp(rig);
    const core::TournamentState stateBefore = palvio::testing::heldRounds(*rig.state, rig.files);
    const View before = wholeScreen(rig.screen);
    for (const auto& step : c.steps) rig.terminal.step(step);
    run(rig);

    // One view per step shows that the notice waited for its key and that nothing else was asked.
    ASSERT_EQ(rig.views().size(), c.steps.size()) << c.name;
    const View& notice = rig.views().back();
    EXPECT_TRUE(rowHas(notice, 10, " ERRORE ")) << c.name;
    // Exactly as many cells as the notice is long are read, starting at column 30.
    EXPECT_EQ(palvio::testing::textOf(notice, 30, 12, c.notice.size()), c.notice) << c.name;
    EXPECT_EQ(palvio::testing::cellOf(notice, 30, 12).attr,
              makeAttr(platform::kWhite | platform::kBlink, platform::kBlack))
        << c.name;
    // In the last case this includes the pairing flag: a limit that stops the new cycle is not
    // recorded as a refusal.
    EXPECT_TRUE(*rig.state == stateBefore) << c.name;
    EXPECT_FALSE(rig.dir.exists("Palvio3.Dat")) << c.name;
    EXPECT_FALSE(rig.dir.exists("Turno.004")) << c.name;
    EXPECT_EQ(aboveStatusLine(wholeScreen(rig.screen)), aboveStatusLine(before)) << c.name;
    EXPECT_EQ(rig.console.windows.size(), 1u) << c.name;
  }
}

TEST(PairNextRoundScreen, FirstRoundByHalvesAndAPairForbiddenFromTheList) {
  ScreenRig rig;
  seatPlayers(*rig.state, kSeven);
  // M pairs by halves; in the list, V opens the forbidden pairs, INS picks Rossi Mario and
  // then Verdi Anna (two rows down), ESC leaves both screens.
  rig.terminal.step({"M"});
  // Each step has one view: 0 the question, 1 the list, 2 the forbidden pairs, 3 and 4 the two
  // choices, 5 the forbidden pairs with the new one, 6 the list again.
  rig.terminal.step({"V"});
  rig.terminal.step({"Ins"});
  rig.terminal.step({"Enter"});
  // Three keys in one step, so the moves on the way to Verdi Anna have no views of their own.
  rig.terminal.step({"Down", "Down", "Enter"});
  rig.terminal.step({"Esc"});
  rig.terminal.step({"Esc"});
  run(rig);

  // Seven players and the BYE: Viola Sara plays the BYE, the other six by halves.
  EXPECT_EQ(rig.dir.read("Turno.001"),
            unplayedRound({game(0, 3), game(4, 1), game(2, 5), game(6, 7)}));
  // Exactly one pair, so the bye or a second choice has not slipped in.
  ASSERT_EQ(rig.state->forbidden.pairs.size(), 1u);
  EXPECT_EQ(rig.dir.read("Palvio4.Dat"), core::forbiddenPairsBytes(rig.state->forbidden));
  // The second name of the pair is the second player chosen.
  EXPECT_TRUE(core::sameEntrantName(rig.state->forbidden.pairs[0].names[1],
                                    palvio::testing::typedName("Verdi Anna")));
  const View& forbiddenList = rig.views()[5];
  EXPECT_TRUE(rowHas(forbiddenList, 6, "Rossi Mario"))
      << palvio::testing::screenText(forbiddenList);
  EXPECT_TRUE(rowHas(forbiddenList, 6, "Verdi Anna"));
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

// C on the list exchanges two players; a change that pairs a forbidden pair asks first: N
// leaves Turno.001 as paired, S stores the exchange as the round file and the tournament's round.
TEST(PairNextRoundScreen, AnExchangeThatBreaksAForbiddenPairIsStoredOnlyWhenConfirmed) {
  const std::string paired = unplayedRound({game(0, 1), game(2, 3), game(4, 5), game(6, 7)});
  // Entries 0 and 2 have changed places: 0-1 and 2-3 become 2-1 and 0-3, and the other games stay.
  // Entries 0 and 3 are the pair forbidden below.
  const std::string changed = unplayedRound({game(2, 1), game(0, 3), game(4, 5), game(6, 7)});
  // The same keys run with both answers, each with the round file it must leave.
  for (const auto& [answer, stored] : {std::pair{"N", paired}, std::pair{"S", changed}}) {
    SCOPED_TRACE(answer);
    ScreenRig rig;
    seatPlayers(*rig.state, kSeven);
    // Put straight into the state; the roster-order round, 0 against 1 and 2 against 3, does not
    // break it, so the first question about it comes with the exchange.
    rig.state->forbidden.pairs.push_back(
        {{palvio::testing::typedName("Rossi Mario"), palvio::testing::typedName("Neri Paolo")}});
    rig.terminal.step({"N"});
    // Rossi Mario, then Verdi Anna two rows down: Verdi Anna takes Rossi Mario's place against
    // Bianchi Luca, Rossi Mario hers against Neri Paolo.
    rig.terminal.step({"C"});
    rig.terminal.step({"Enter"});
    rig.terminal.step({"Down", "Down", "Enter"});
    rig.terminal.step({answer});
    rig.terminal.step({"Esc"});
    run(rig);

    EXPECT_EQ(rig.dir.read("Turno.001"), stored);
    ASSERT_EQ(rig.state->rounds.size(), 1u);
    // The round held in memory must match the one on disk for either answer.
    EXPECT_EQ(rig.state->rounds[0], core::parseRound(stored, *rig.state));
    // After the exchange Verdi Anna, entry 2, has black in the first game; otherwise Rossi Mario,
    // entry 0, still does.
    EXPECT_EQ(rig.state->pairings[0].black, stored == changed ? 2 : 0);
    // Views 0 to 3 are the first-round question, the list and the two choices, so the question
    // about the forbidden pair is view 4.
    const View& question = rig.views()[4];
    EXPECT_TRUE(rowHas(question, 12, "Incontro vietato :"))
        << palvio::testing::screenText(question);
    EXPECT_TRUE(rowHas(question, 13, "Rossi Mario - Neri Paolo"));
    EXPECT_TRUE(rowHas(question, 14, "Confermare il cambio ? (S/N)"));
    const View& list = rig.views().back();
    // Row 5 is the first game, where Verdi Anna appears only if the exchange was made.
    EXPECT_EQ(rowHas(list, 5, "Verdi Anna"), stored == changed)
        << palvio::testing::screenText(list);
    // The status line must offer the list's own keys again once the question is closed.
    EXPECT_TRUE(rowHas(list, 25, "C - Cambio"));
    EXPECT_EQ(rig.console.windows.size(), 1u);
  }
}

}  // namespace
}  // namespace palvio::session
