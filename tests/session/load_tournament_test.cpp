/*
 * Writes small tournament files into a temporary directory, loads them into a fresh state and
 * compares the result with totals worked out by hand. The fixture owns the directory, the file
 * access object built on it and the state. A test first writes its files, then calls load(), and
 * may then step through the rounds on that same state. The table of damaged files runs outside the
 * fixture's directory and state, with new ones for each case. Entrants are numbered from 0 by
 * their place in the roster, and a won game or team match is worth two points, a draw one.
 */
#include "session/load_tournament.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/round_file.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_files.h"
#include "fixtures/tournament_value.h"
#include "platform/file_names.h"

namespace palvio::session {
namespace {

using palvio::testing::game;
using palvio::testing::playedRound;
using palvio::testing::rosterFile;
using palvio::testing::typedName;
using palvio::testing::withdrawalFile;
using palvio::testing::wordsFile;

// The number in the name runs one ahead of the entrant number: "PLAYER 1" is entrant 0.
std::vector<core::EntrantName> players(int count) {
  std::vector<core::EntrantName> slots;
  for (int i = 0; i < count; ++i) slots.push_back(typedName("PLAYER " + std::to_string(i + 1)));
  return slots;
}

// The bye goes in last, so its entrant number equals count. With three players it is entrant 3,
// which is why the withdrawal files written beside such a roster name entrant 3.
std::vector<core::EntrantName> playersAndBye(int count) {
  std::vector<core::EntrantName> slots = players(count);
  slots.push_back(core::byeEntrantName());
  return slots;
}

class LoadTournamentTest : public ::testing::Test {
 protected:
  void write(std::string_view name, const std::string& bytes) { dir.write(name, bytes); }
  void roundFile(int round, const std::string& bytes) { write(core::roundFileName(round), bytes); }
  // Nothing is reset here: loading works on the state as the test left it. A test that needs team
  // mode from the start sets teamMode before this call, and one that loads several times replaces
  // the state in between.
  void load() { loadTournament(*state, files); }
  // Reads the first entrantCount rows, because the ranking table is filled beyond them too; a new
  // tournament already has entrant 299 in row 299.
  std::vector<int> rankingOrder() const {
    std::vector<int> order;
    for (int i = 0; i < state->entrantCount; ++i)
      order.push_back(state->ranking[static_cast<std::size_t>(i)].entrant);
    return order;
  }
  // Points in entrant order, not in ranking order, so position i in an expected list is always
  // entrant i.
  std::vector<int> points() const {
    std::vector<int> values;
    for (int i = 0; i < state->entrantCount; ++i)
      values.push_back(state->standings[static_cast<std::size_t>(i)].points);
    return values;
  }

  // A four-player Swiss tournament: rounds 1 and 2 confirmed, round 3 paired and not played.
  void fourPlayersThreeRounds() {
    // game() takes black first, then white, with their discs in the same order. Entrants 0 and 2
    // win round 1, entrants 0 and 3 win round 2, so the two confirmed rounds give 4, 0, 2 and 2
    // points.
    write("Palvio1.Dat", rosterFile("OPEN", players(4)));
    roundFile(1, playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "40", "24")}));
    roundFile(2, playedRound(4, {game(0, 2, "40", "24"), game(3, 1, "40", "24")}));
    // Pairings given without discs stand for games not yet played, which is what makes round 3
    // unfinished.
    roundFile(3, palvio::testing::roundFile(
                     0, 0, std::vector<core::PairingRecord>{game(0, 3), game(1, 2)}));
  }

  // Must be declared before files: members are initialised in order of declaration, and files
  // takes its path from dir. Destruction runs the other way, so the directory outlives the object
  // that uses it.
  palvio::testing::TempDir dir;
  platform::DataDir files{dir.path()};
  // Held by pointer so that a test looping over cases can swap in a new state and carry nothing
  // over from the case before.
  std::unique_ptr<core::TournamentState> state = std::make_unique<core::TournamentState>();
};

TEST_F(LoadTournamentTest, NewTournamentGetsTheDefaults) {
  struct Case {
    std::int16_t teamMode;
    int entrantCount;
  };
  // With no files on disk the mode alone decides the count: an individual tournament starts with
  // one entrant, a team tournament with none.
  for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.teamMode);
    state = std::make_unique<core::TournamentState>();
    state->teamMode = static_cast<core::TeamMode>(c.teamMode);
    load();
    EXPECT_EQ(state->lastRound, 0);
    EXPECT_EQ(state->currentRound, 0);
    EXPECT_EQ(state->resultsComplete, 0);
    EXPECT_EQ(state->entrantCount, c.entrantCount);
    EXPECT_EQ(state->byeMode, core::ByeMode::kNone);
    EXPECT_EQ(state->currentCycle, 1);
    // Element 0 holds the number of the current cycle and element n the first round of cycle n, as
    // in the cycle file. A new tournament is therefore in cycle 1, begun in round 1, and the zero
    // in element 2 means that no second cycle has begun.
    EXPECT_EQ(state->cycleStarts[0], 1);
    EXPECT_EQ(state->cycleStarts[1], 1);
    EXPECT_EQ(state->cycleStarts[2], 0);
    // The name field is 70 bytes long: 69 spaces and the closing NUL.
    EXPECT_EQ(std::string(state->tournamentName.data()), std::string(69, ' '));
    // Far ends of the tables, to show that the defaults reach past the entrants in use: the roster
    // is blank even behind its 300 entrants, and the ranking lists entrants by number down to its
    // last row.
    EXPECT_EQ(state->roster[301].text, core::blankEntrantName().text);
    EXPECT_EQ(state->ranking[299].entrant, 299);
  }
}

TEST_F(LoadTournamentTest, RoundFilesCountUpToTheFirstGap) {
  write("Palvio1.Dat", rosterFile("OPEN", players(4)));
  // Round 3 has no file, so the count stops at 2 and the file of round 4 plays no part. Entrants 0
  // and 3 win in each file; counting the third one would give them 6 points instead of 4.
  for (int round : {1, 2, 4})
    roundFile(round, playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "24", "40")}));
  load();
  EXPECT_EQ(state->lastRound, 2);
  EXPECT_EQ(state->currentRound, 2);
  EXPECT_EQ(state->resultsComplete, 1);
  EXPECT_EQ(points(), (std::vector<int>{4, 0, 0, 4}));
  // Entrants 0 and 3 are level on points and on disc margin, as are 1 and 2, and each pair comes
  // out in entrant order.
  EXPECT_EQ(rankingOrder(), (std::vector<int>{0, 3, 1, 2}));
}

TEST_F(LoadTournamentTest, UnfinishedRoundShowsTheStandingsOfTheRoundBefore) {
  fourPlayersThreeRounds();
  load();
  EXPECT_EQ(state->lastRound, 3);
  EXPECT_EQ(state->currentRound, 3);
  EXPECT_EQ(state->resultsComplete, 0);
  // Totals of rounds 1 and 2; the open games of round 3 add nothing, not even a draw.
  EXPECT_EQ(points(), (std::vector<int>{4, 0, 2, 2}));
  // The pairings, unlike the standings, already belong to round 3.
  EXPECT_EQ(state->pairings[0], game(0, 3));
  EXPECT_EQ(state->pairings[1], game(1, 2));
}

TEST_F(LoadTournamentTest, UnfinishedFirstRoundLeavesTheStandingsEmpty) {
  write("Palvio1.Dat", rosterFile("OPEN", playersAndBye(3)));
  write("Palvio2.Dat", withdrawalFile(1, {{3, 0}}));
  roundFile(1, palvio::testing::roundFile(
                   0, 0, std::vector<core::PairingRecord>{game(2, 0), game(1, 3)}));
  load();
  EXPECT_EQ(state->currentRound, 1);
  EXPECT_EQ(state->resultsComplete, 0);
  // There is no earlier round to take standings from, so the totals stay at zero and the ranking
  // keeps the entrant order, with the bye, entrant 3, at the end.
  EXPECT_EQ(points(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(rankingOrder(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(state->pairings[0].black, 2);
}

TEST_F(LoadTournamentTest, RoundFileWrittenInTeamModeMakesATeamTournament) {
  // Two teams of four slots; started without "S".
  std::vector<core::EntrantName> slots;
  // A team takes four slots, its name and then three players. Team 0 has its players in slots 1 to
  // 3 and team 1 in slots 5 to 7; those slot numbers are what the board records use.
  for (const char* name : {"ALFA", "A1", "A2", "A3", "BETA", "B1", "B2", "B3"})
    slots.push_back(typedName(name));
  write("Palvio1.Dat", rosterFile("SQUADRE", slots));
  // Record 0 is the match between the teams and the next three are its boards. The margins for
  // team 0 are +16, -16 and +16, which add up to the 16 expected below.
  std::vector<core::PairingRecord> records = {game(0, 1), game(1, 5, "40", "24"),
                                              game(6, 2, "40", "24"), game(3, 7, "40", "24")};
  std::vector<core::RoundScore> block = {{2, 16, 0, 0, 0, 0}, {0, -16, 0, 2, 0, 0}};
  // The first two arguments are the mode words of the file header. The state was left in its
  // default mode, so kTeams and kReversedColours below can come from nowhere but the words 1 and
  // 2.
  roundFile(1, palvio::testing::roundFile(1, 2, records, block));
  load();
  EXPECT_EQ(state->teamMode, core::TeamMode::kTeams);
  EXPECT_EQ(state->roundRobinMode, core::RoundRobinMode::kReversedColours);
  // Eight slots make two teams, so entrantCount counts teams here, not names.
  EXPECT_EQ(state->entrantCount, 2);
  EXPECT_EQ(state->resultsComplete, 1);
  // Team 0 won boards 1 and 3 and lost board 2, where its player had white.
  EXPECT_EQ(points(), (std::vector<int>{2, 0}));
  EXPECT_EQ(state->standings[0].discBalance, 16);
}

TEST_F(LoadTournamentTest, UnfinishedTeamRoundIsToldByItsFirstBoard) {
  std::vector<core::EntrantName> slots;
  for (int i = 0; i < 8; ++i) slots.push_back(typedName("SLOT " + std::to_string(i)));
  write("Palvio1.Dat", rosterFile("SQUADRE", slots));
  // The team match record never carries scores; the first board record still has "..".
  std::vector<core::PairingRecord> records = {game(0, 1, "00", "00"), game(1, 5), game(6, 2),
                                              game(3, 7)};
  roundFile(1, palvio::testing::roundFile(1, 0, records));
  state->teamMode = core::TeamMode::kTeams;
  load();
  EXPECT_EQ(state->entrantCount, 2);
  EXPECT_EQ(state->resultsComplete, 0);
}

TEST_F(LoadTournamentTest, ByeIsRecognisedOnlyWithItsNul) {
  // Same visible text as the real bye, but with a space at byte 29, where the real one has a NUL.
  // Somebody entered under the name BYE must stay an ordinary player.
  core::EntrantName lookalike = typedName(core::kByeText);
  struct Case {
    const char* what;
    std::int16_t teamMode;
    std::vector<core::EntrantName> slots;
    // Number of players the bye stands for: one in an individual tournament, three for a whole
    // team, zero when there is no bye.
    int byeMode;
  };
  const std::vector<core::EntrantName> team = {typedName("ALFA"), typedName("A1"), typedName("A2"),
                                               typedName("A3")};
  std::vector<core::EntrantName> teamAndBye = team;
  for (int i = 0; i < 4; ++i) teamAndBye.push_back(core::byeEntrantName());
  const Case cases[] = {
      {"individual BYE", 0, playersAndBye(5), 1},
      {"BYE team", 1, teamAndBye, 3},
      {"byte 29 a space", 0,
       [&] {
         std::vector<core::EntrantName> slots = players(5);
         slots.push_back(lookalike);
         return slots;
       }(),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The roster file is written over in each pass, but the state would keep the byeMode of the
    // pass before, so it is replaced as well.
    state = std::make_unique<core::TournamentState>();
    state->teamMode = static_cast<core::TeamMode>(c.teamMode);
    write("Palvio1.Dat", rosterFile("OPEN", c.slots));
    load();
    EXPECT_EQ(core::byePlayerCount(state->byeMode), c.byeMode);
  }
}

TEST_F(LoadTournamentTest, ShortWithdrawalFileLoadsWhatItHolds) {
  write("Palvio1.Dat", rosterFile("OPEN", playersAndBye(5)));
  write("Palvio2.Dat", withdrawalFile(1, {{5, 0}}));
  load();
  // The whole list is compared, so the entries behind the first one must still have their default
  // values although the file ends early.
  core::WithdrawalList expected;
  expected.count = 1;
  expected.entries[0] = {5, 0};
  EXPECT_EQ(state->withdrawals, expected);
}

TEST_F(LoadTournamentTest, LoadingRemovesTemporariesLeftByACrash) {
  // No tournament files are written, so the leftover has to go even when there is nothing to load.
  std::string leftover = platform::temporaryName(4242, 7);
  write(leftover, "half a file");
  load();
  EXPECT_FALSE(dir.exists(leftover));
}

TEST_F(LoadTournamentTest, CycleOfTheLastRoundComesFromTheCycleTable) {
  // The first word is the current cycle, the following ones are the starting rounds: cycle 1 from
  // round 1, cycle 2 from round 3. No round file exists, so the 2 comes from the table and not
  // from the rounds found.
  write("Palvio3.Dat", wordsFile({2, 1, 3}));
  load();
  EXPECT_EQ(state->currentCycle, 2);
  EXPECT_EQ(state->cycleStarts[2], 3);
  // Elements behind the end of the file read as zero, meaning that the cycle has not begun.
  EXPECT_EQ(state->cycleStarts[3], 0);
}

// Files are used as far as they make sense; the rest is ignored without a word, and nothing
// is read or written outside a table.
TEST_F(LoadTournamentTest, DamagedFilesAreUsedAsFarAsTheyGo) {
  using Files = std::vector<std::pair<std::string, std::string>>;
  using Check = std::function<void(const core::TournamentState&)>;
  const std::string fourPlayers = rosterFile("OPEN", players(4));
  const std::string roundOne = playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "40", "24")});
  // A 70-byte tournament name and one 31-byte slot, filled to the brim with no terminator in
  // either.
  std::string noNul(70 + 31, 'N');
  // Twice as many words as the table of 50 can take.
  std::string longCycles = wordsFile(std::vector<std::int16_t>(100, 3));
  std::string longWithdrawals =
      withdrawalFile(150, std::vector<core::WithdrawalEntry>(150, {3, 1}));
  // The tail of a round file is its block of scores, so this cut leaves the header and both
  // records whole and shortens the block.
  std::string roundOneShortBlock = roundOne.substr(0, roundOne.size() - 24);

  struct Case {
    const char* what;
    Files files;
    Check check;
  };
  const Case
      cases[] =
          {
              {"roster cut inside the name",
               {{"Palvio1.Dat", fourPlayers.substr(0, 30)}},
               [](const core::TournamentState& s) {
                 // The slots begin at byte 70, so a file of 30 bytes has none. The field still has
                 // to end in a NUL, though the file never reached that byte.
                 EXPECT_EQ(s.entrantCount, 0);
                 EXPECT_EQ(s.tournamentName[0], 'O');
                 EXPECT_EQ(s.tournamentName[69], '\0');
               }},
              {"roster cut inside a slot",
               {{"Palvio1.Dat", fourPlayers.substr(0, 70 + 31 * 2 + 10)}},
               [](const core::TournamentState& s) {
                 // Two whole slots follow the name. The ten bytes of the third are dropped, so
                 // slot 2 stays blank and does not get half a name.
                 EXPECT_EQ(s.entrantCount, 2);
                 EXPECT_EQ(s.roster[2].text, core::blankEntrantName().text);
               }},
              {"roster of 320 slots",
               {{"Palvio1.Dat", rosterFile("BIG", players(320))}},
               [](const core::TournamentState& s) {
                 // The field is limited to 300 entrants; the slot just behind them must not
                 // receive the 301st name.
                 EXPECT_EQ(s.entrantCount, 300);
                 EXPECT_EQ(s.roster[300].text, core::blankEntrantName().text);
               }},
              {"roster of 320 slots in team mode",
               {{"Palvio1.Dat", rosterFile("BIG", players(320))},
                {"Turno.001", palvio::testing::roundFile(
                                  1, 0, std::vector<core::PairingRecord>(200, game(0, 1)))}},
               [](const core::TournamentState& s) {
                 // The limit of 300 slots applies first and is then divided by the four slots of a
                 // team: 300 / 4 = 75.
                 EXPECT_EQ(s.entrantCount, 75);
                 EXPECT_EQ(s.resultsComplete, 0);
               }},
              {"names without their NUL",
               {{"Palvio1.Dat", noNul}},
               [](const core::TournamentState& s) {
                 EXPECT_EQ(s.entrantCount, 1);
                 // The last byte of each field is given up for the NUL: the tournament name keeps
                 // 69 characters and the entrant name 30.
                 EXPECT_EQ(s.tournamentName[68], 'N');
                 EXPECT_EQ(s.tournamentName[69], '\0');
                 EXPECT_EQ(s.roster[0].text[29], 'N');
                 EXPECT_EQ(s.roster[0].text[30], '\0');
               }},
              {"withdrawal count above 99",
               {{"Palvio2.Dat", longWithdrawals}},
               [](const core::TournamentState& s) {
                 EXPECT_EQ(s.withdrawals.count, 99);
                 // Entry 98 is the last of the 99 the list can hold, so the table is filled to its
                 // end and no further.
                 EXPECT_EQ(s.withdrawals.entries[98].entrant, 3);
               }},
              {"withdrawal count below 0",
               {{"Palvio2.Dat", withdrawalFile(-4, {{3, 1}})}},
               [](const core::TournamentState& s) { EXPECT_EQ(s.withdrawals.count, 0); }},
              {"withdrawal count beyond the entries stored",
               {{"Palvio2.Dat", withdrawalFile(5, {{3, 1}, {2, 2}})}},
               [](const core::TournamentState& s) { EXPECT_EQ(s.withdrawals.count, 2); }},
              {"withdrawal file cut inside an entry",
               {{"Palvio2.Dat", withdrawalFile(1, {{3, 1}}).substr(0, 6)}},
               [](const core::TournamentState& s) { EXPECT_EQ(s.withdrawals.count, 0); }},
              {"withdrawn entrant outside the field",
               {{"Palvio1.Dat", fourPlayers},
                {"Palvio2.Dat", withdrawalFile(2, {{-1, 0}, {400, 0}})},
                {"Turno.001", roundOne}},
               [](const core::TournamentState& s) {
                 // The numbers -1 and 400 name nobody, so the standings and the ranking must come
                 // out as if nobody had withdrawn.
                 EXPECT_EQ(s.standings[0].points, 2);
                 EXPECT_EQ(s.ranking[3].entrant, 3);
               }},
              {"cycle number 0",
               {{"Palvio3.Dat", wordsFile({0, 1, 4, 9})}},
               [](const core::TournamentState& s) { EXPECT_EQ(s.currentCycle, 3); }},
              {"cycle number above 49",
               {{"Palvio3.Dat", wordsFile({50, 1, 4})}},
               [](const core::TournamentState& s) { EXPECT_EQ(s.currentCycle, 2); }},
              {"cycle number negative, no cycle begun",
               {{"Palvio3.Dat", wordsFile({-7, 0})}},
               [](const core::TournamentState& s) { EXPECT_EQ(s.currentCycle, 1); }},
              {"cycle file cut inside a word",
               {{"Palvio3.Dat", wordsFile({2, 1, 5}).substr(0, 5)}},
               [](const core::TournamentState& s) {
                 // Five bytes hold the words 2 and 1 and one byte of the third. The odd byte is
                 // dropped, so cycle 2 keeps the start 0.
                 EXPECT_EQ(s.currentCycle, 2);
                 EXPECT_EQ(s.cycleStarts[2], 0);
               }},
              {"cycle file of 100 words",
               {{"Palvio3.Dat", longCycles}},
               [](const core::TournamentState& s) {
                 EXPECT_EQ(s.currentCycle, 3);
                 EXPECT_EQ(s.cycleStarts[49], 3);
               }},
              {"entrant numbers outside the field",
               {{"Palvio1.Dat", fourPlayers},
                {"Turno.001", playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "40", "24")})},
                {"Turno.002", palvio::testing::roundFile(
                                  0, 0,
                                  std::vector<core::PairingRecord>{game(0, 32000, "40", "24"),
                                                                   game(-3, 2, "40", "24")})}},
               [](const core::TournamentState& s) {
                 // The first record has scores, so the round counts as played although neither
                 // game has two known entrants. Each entrant then gets one point: 2 + 1 = 3 for
                 // the winners of round 1 and 0 + 1 = 1 for the losers.
                 EXPECT_EQ(s.resultsComplete, 1);
                 // The games naming nobody count as no game: a draw for those still playing.
                 EXPECT_EQ(s.standings[0].points, 3);
                 EXPECT_EQ(s.standings[2].points, 3);
                 EXPECT_EQ(s.standings[1].points, 1);
               }},
              {"mode words other than 0 and 1 or 0 to 2",
               {{"Palvio1.Dat", fourPlayers},
                {"Turno.001",
                 palvio::testing::roundFile(7, -2, std::vector<core::PairingRecord>{})}},
               [](const core::TournamentState& s) {
                 // The two words are treated differently: a team word of 7 still means teams,
                 // while a round robin word outside 0 to 2, here -2 and in the next case 3,
                 // becomes kTableColours.
                 EXPECT_EQ(s.teamMode, core::TeamMode::kTeams);
                 EXPECT_EQ(s.roundRobinMode, core::RoundRobinMode::kTableColours);
               }},
              {"round robin mode 3",
               {{"Palvio1.Dat", fourPlayers}, {"Turno.001", palvio::testing::roundFile(0, 3, {})}},
               [](const core::TournamentState& s) {
                 EXPECT_EQ(s.teamMode, core::TeamMode::kIndividual);
                 EXPECT_EQ(s.roundRobinMode, core::RoundRobinMode::kTableColours);
               }},
              {"round file shorter than its header",
               {{"Palvio1.Dat", fourPlayers}, {"Turno.001", std::string("\x01", 1)}},
               [](const core::TournamentState& s) {
                 // The single byte is 1, yet it must not pass for a team word of 1, since the word
                 // is not whole. The file still counts as round 1, with its results open.
                 EXPECT_EQ(s.teamMode, core::TeamMode::kIndividual);
                 EXPECT_EQ(s.lastRound, 1);
                 EXPECT_EQ(s.resultsComplete, 0);
               }},
              {"round file cut inside its records",
               {{"Palvio1.Dat", fourPlayers}, {"Turno.001", roundOne.substr(0, 4 + 10 + 5)}},
               [](const core::TournamentState& s) {
                 // The cut leaves the 4-byte header, one 10-byte record and half of the next. The
                 // whole record is used, and its scores are enough to mark the round as complete.
                 EXPECT_EQ(s.resultsComplete, 1);
                 EXPECT_EQ(s.pairings[0].black, 0);
               }},
              {"RoundScore block of the wrong size",
               {{"Palvio1.Dat", fourPlayers},
                {"Turno.001", roundOneShortBlock},
                {"Turno.002", playedRound(4, {game(0, 2, "40", "24"), game(1, 3, "40", "24")}) +
                                  std::string(50, '\x7f')}},
               [](const core::TournamentState& s) {
                 // The shortened block still gives entrants 0 and 1 their rows for round 1.
                 // Entrant 2 won that round, but its row was cut off and counts as zero, so its
                 // total is 0 and not 2. This shows that an earlier round is added up from its
                 // block, not from its records. The 50 bytes behind the end of round 2 change
                 // nothing.
                 EXPECT_EQ(s.standings[0].points, 4);
                 EXPECT_EQ(s.standings[1].points, 2);
                 EXPECT_EQ(s.standings[2].points, 0);
                 EXPECT_EQ(s.standings[3].points, 0);
               }},
          };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A directory for each case, because files left over from one case would be loaded in the
    // next.
    palvio::testing::TempDir caseDir;
    for (const auto& [name, bytes] : c.files) caseDir.write(name, bytes);
    platform::DataDir caseFiles(caseDir.path());
    auto caseState = std::make_unique<core::TournamentState>();
    loadTournament(*caseState, caseFiles);
    c.check(*caseState);
  }
}

TEST_F(LoadTournamentTest, SteppingBackToRoundZeroRanksTheEntrantsInTheirOrder) {
  write("Palvio1.Dat", rosterFile("OPEN", playersAndBye(3)));
  write("Palvio2.Dat", withdrawalFile(1, {{3, 0}}));
  roundFile(1, playedRound(4, {game(1, 0, "40", "24"), game(2, 3, "40", "24")}, 1));
  load();
  // A value planted by hand, so that the check for zeros after the step proves the field was
  // cleared and not merely untouched.
  state->standings[1].sonnebornBerger = 7;
  ASSERT_EQ(rankingOrder(), (std::vector<int>{1, 2, 0, 3}));

  stepToPreviousRound(*state);
  EXPECT_EQ(state->currentRound, 0);
  // Differs from a tournament loaded without any rounds, where resultsComplete is 0.
  EXPECT_EQ(state->resultsComplete, 1);
  for (int i = 0; i < 4; ++i) {
    const core::StandingsEntry& entry = state->standings[static_cast<std::size_t>(i)];
    // Joining the fields with OR gives zero only if all five are zero. A sum could hide a negative
    // balance behind positive points.
    EXPECT_EQ(entry.points | entry.discBalance | entry.sonnebornBerger | entry.buchholz |
                  entry.lowestOpponentPoints,
              0)
        << i;
  }
  EXPECT_EQ(rankingOrder(), (std::vector<int>{0, 1, 2, 3}));

  // Round 0 is the lower end; another step back stays there.
  stepToPreviousRound(*state);
  EXPECT_EQ(state->currentRound, 0);
}

TEST_F(LoadTournamentTest, SteppingBackAndForthReloadsEachRound) {
  fourPlayersThreeRounds();
  load();

  stepToPreviousRound(*state);
  EXPECT_EQ(state->currentRound, 2);
  EXPECT_EQ(state->resultsComplete, 1);
  // Same totals as on the unfinished round 3, which already showed round 2. The change shows in
  // resultsComplete and in the pairings, now those of round 2.
  EXPECT_EQ(points(), (std::vector<int>{4, 0, 2, 2}));
  EXPECT_EQ(state->pairings[1].black, 3);

  stepToPreviousRound(*state);
  // The wins of round 2 are gone again: entrant 0 falls from 4 to 2 and entrant 3 from 2 to 0.
  EXPECT_EQ(points(), (std::vector<int>{2, 0, 2, 0}));
  EXPECT_EQ(state->pairings[1].black, 2);

  stepToNextRound(*state);
  EXPECT_EQ(state->currentRound, 2);
  EXPECT_EQ(state->resultsComplete, 1);
  EXPECT_EQ(points(), (std::vector<int>{4, 0, 2, 2}));

  // Onto the unfinished round: standings of round 2, records of round 3.
  stepToNextRound(*state);
  EXPECT_EQ(state->currentRound, 3);
  EXPECT_EQ(state->resultsComplete, 0);
  EXPECT_EQ(points(), (std::vector<int>{4, 0, 2, 2}));
  EXPECT_EQ(state->pairings[0].white, 3);

  // Round 3 is lastRound, so a further step forward has no effect.
  stepToNextRound(*state);
  EXPECT_EQ(state->currentRound, 3);
}

TEST_F(LoadTournamentTest, SteppingMovesOverTheCycleStarts) {
  // Cycle 1 from round 1, cycle 2 from round 3, cycle 3 from round 5.
  write("Palvio3.Dat", wordsFile({3, 1, 3, 5}));
  write("Palvio1.Dat", rosterFile("OPEN", players(4)));
  // The scores do not matter here; the six files just have to exist so that lastRound becomes 6,
  // which lies in cycle 3.
  for (int round = 1; round <= 6; ++round)
    roundFile(round, playedRound(4, {game(0, 1, "40", "24"), game(2, 3, "40", "24")}));
  load();
  ASSERT_EQ(state->currentCycle, 3);

  std::vector<int> backwards;
  // Stops at round 1, so five steps are recorded. The cycle drops on leaving its first round:
  // going from 5 to 4 gives cycle 2, going from 3 to 2 gives cycle 1.
  while (state->currentRound > 1) {
    stepToPreviousRound(*state);
    backwards.push_back(state->currentCycle);
  }
  EXPECT_EQ(backwards, (std::vector<int>{3, 2, 2, 1, 1}));  // rounds 5 down to 1

  std::vector<int> forwards;
  // On the way up the cycle changes on entering its first round, so rounds 3 and 5 are where the
  // values go up.
  while (state->currentRound < state->lastRound) {
    stepToNextRound(*state);
    forwards.push_back(state->currentCycle);
  }
  EXPECT_EQ(forwards, (std::vector<int>{1, 2, 2, 3, 3}));  // rounds 2 up to 6
}

TEST_F(LoadTournamentTest, SteppingInTeamModeKeepsCountingTeams) {
  std::vector<core::EntrantName> slots;
  for (int i = 0; i < 8; ++i) slots.push_back(typedName("SLOT " + std::to_string(i)));
  write("Palvio1.Dat", rosterFile("SQUADRE", slots));
  // Team 0 wins all three boards by 16 discs, hence the 48 in the block. The match is still worth
  // two points, not two for each board, so two rounds make 4.
  std::vector<core::PairingRecord> records = {game(0, 1), game(1, 5, "40", "24"),
                                              game(6, 2, "24", "40"), game(3, 7, "40", "24")};
  std::vector<core::RoundScore> block = {{2, 48, 0, 0, 0, 0}, {0, -48, 0, 2, 0, 0}};
  roundFile(1, palvio::testing::roundFile(1, 0, records, block));
  roundFile(2, palvio::testing::roundFile(1, 0, records, block));
  state->teamMode = core::TeamMode::kTeams;
  load();
  ASSERT_EQ(state->entrantCount, 2);
  EXPECT_EQ(points(), (std::vector<int>{4, 0}));

  stepToPreviousRound(*state);
  // A step must not count the eight roster slots as eight entrants; points() would then return
  // eight values as well.
  EXPECT_EQ(state->entrantCount, 2);
  EXPECT_EQ(points(), (std::vector<int>{2, 0}));
  stepToNextRound(*state);
  EXPECT_EQ(state->entrantCount, 2);
  EXPECT_EQ(points(), (std::vector<int>{4, 0}));
}

}  // namespace
}  // namespace palvio::session
