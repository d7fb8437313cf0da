/*
 * Checks the random shuffle of the roster and the roster file made from it. Expected orders are
 * written out for one fixed time, so they hold only while the generator, the scaling of its draws
 * and the sequence of exchanges all stay as they are. The shuffle returns a new roster and the
 * tests store it back into the state, either from a clock or from a generator already seeded.
 */
#include "pairing/shuffle.h"

#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"
#include "pairing_fixture.h"

namespace palvio::pairing {
namespace {

// The copy adds no terminator and checks no length, so the text must fit the name's array; what it
// doesn't cover stays blank.
core::EntrantName named(const std::string& text) {
  core::EntrantName name = core::blankEntrantName();
  text.copy(name.text.data(), text.size());
  return name;
}

std::string rosterText(const core::TournamentState& state, int slots) {
  std::string text;
  for (int i = 0; i < slots; ++i) text += state.roster[static_cast<std::size_t>(i)].text[0];
  return text;
}

TEST(ShuffleTest, GeneratorDrawsBits16To30OfTheCongruence) {
  // 0x12345 seconds: the seed is 0x2345 = 9029.
  RandomGenerator generator = seedFromTime(0x12345);
  EXPECT_EQ(generator.seed, 9029u);
  for (int expected : {13832, 19229, 5374, 23875, 12098, 21358})
    EXPECT_EQ(drawRandom(generator), expected);

  RandomGenerator wraps{0xFFFFFFFFu};  // the congruence is taken modulo 2^32
  for (int expected : {32421, 561, 22046}) EXPECT_EQ(drawRandom(wraps), expected);
}

TEST(ShuffleTest, KeepsTheByeLastAndMovesTeamsWhole) {
  platform::FixedClock clock(0x12345);
  auto players = testing::makeStateWithBye(6, 1);
  for (int i = 0; i < 5; ++i)
    players->roster[static_cast<std::size_t>(i)] = named(std::string(1, 'A' + i));
  players->roster[5] = core::byeEntrantName();
  // Only the five players take part: scaled to five places, the draws start with 13832 * 5 / 32768
  // = 2 and give the exchanges 0-2, 1-2, 2-0, 3-3 and 4-1, which turn ABCDE into BECDA.
  players->roster = shuffledRoster(*players, clock);
  EXPECT_EQ(rosterText(*players, 5), "BECDA");
  EXPECT_TRUE(core::isByeEntry(players->roster[5]));

  // Four teams: the draws exchange 0-1, 1-2, 2-0 and 3-2.
  auto teams = testing::makeState(4, 1);
  teams->teamMode = core::TeamMode::kTeams;
  for (int t = 0; t < 4; ++t)
    for (int slot = 0; slot < 4; ++slot)
      teams->roster[static_cast<std::size_t>(4 * t + slot)] =
          named(std::string(1, static_cast<char>('P' + t)) + std::to_string(slot));
  teams->roster = shuffledRoster(*teams, clock);
  EXPECT_EQ(rosterText(*teams, 16), "PPPPRRRRSSSSQQQQ");
  EXPECT_EQ(teams->roster[13].text[1], '1');  // board 1 of Q still follows Q's name
}

TEST(ShuffleTest, OnlyTheNamesMove) {
  auto state = testing::makeState(4, 1);
  testing::setPoints(*state, {1, 2, 3, 4});
  for (int i = 0; i < 4; ++i)
    state->roster[static_cast<std::size_t>(i)] = named(std::string(1, 'P' + i));
  RandomGenerator generator = seedFromTime(0x12345);
  // Entrant numbers stay put, so points and ranking keep their places while another name moves
  // under each number.
  state->roster = shuffledRoster(*state, generator);
  EXPECT_EQ(rosterText(*state, 4), "PRSQ");
  EXPECT_EQ(state->standings[1].points, 2);
  EXPECT_EQ(state->ranking[1].entrant, 1);
}

TEST(ShuffleTest, TheRosterFileHoldsTheNameAndTheEntrantsSlots) {
  auto state = testing::makeState(2, 1);
  state->teamMode = core::TeamMode::kTeams;
  state->tournamentName.fill(' ');
  std::string("Coppa").copy(state->tournamentName.data(), 5);
  state->tournamentName[69] = '\0';
  for (int slot = 0; slot < 8; ++slot)
    state->roster[static_cast<std::size_t>(slot)] = named("N" + std::to_string(slot));
  // Two teams fill 2 * 4 = 8 slots, so slot 8 must stay out of the file.
  state->roster[8] = named("not an entrant");
  std::string expected(state->tournamentName.data(), 70);
  for (int slot = 0; slot < 8; ++slot)
    core::appendEntrantName(expected, state->roster[static_cast<std::size_t>(slot)]);
  EXPECT_EQ(rosterFileWith(*state, state->roster), expected);

  state->entrantCount = 100;  // 400 slots: more than the roster holds
  EXPECT_EQ(rosterFileWith(*state, state->roster), std::nullopt);
}

}  // namespace
}  // namespace palvio::pairing
