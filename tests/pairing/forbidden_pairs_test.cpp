/*
 * Holds the pairing to the names and tags that a tournament forbids to meet. The state keeps
 * forbidden pairs as names, so the tests name the roster first, then forbid, then build a field
 * and pair it. Random fields go through both the pruned search and the literal one, which judges
 * each pair by a rule written here on entrant numbers; the two must agree on whether a pairing
 * exists and on its slots. Small fixed fields pin down name matching, tag groups, the two kinds of
 * failure and the first round by halves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "core/forbidden_pairs.h"
#include "literal_search.h"
#include "pairing/exhaustive_search.h"
#include "pairing/first_round_halves.h"
#include "pairing/forbidden_entrants.h"
#include "pairing/pair_round.h"
#include "pairing_fixture.h"

namespace palvio::pairing {
namespace {

using testing::Round;

core::EntrantName typedName(const std::string& text) {
  core::EntrantName name = core::blankEntrantName();
  std::copy(text.begin(), text.end(), name.text.begin());
  return name;
}

// A name as the look-up takes it from the database: key, category, tag, NUL at byte 29.
core::EntrantName databaseName(const std::string& key, const std::string& tag) {
  core::EntrantName name = core::blankEntrantName();
  std::string text = key;
  // The key is cut or padded to 22 bytes, so the category lands at byte 22 and the tag starts at
  // byte 24: "Socio 3" with CLUB has A at 22 and CLUB at 24 to 27.
  text.resize(22, ' ');
  text += "A " + tag;
  std::copy(text.begin(), text.end(), name.text.begin());
  name.text[29] = '\0';
  return name;
}

void nameEntrants(core::TournamentState& state) {
  for (int x = 0; x < state.entrantCount; ++x)
    state.roster[static_cast<std::size_t>(x)] = typedName("Giocatore " + std::to_string(x));
}

// Stores the names the two hold at the time of the call, not their numbers. A name changed
// afterwards may no longer match, so the roster must be complete first.
void forbid(core::TournamentState& state, int a, int b) {
  state.forbidden.pairs.push_back(
      {{state.roster[static_cast<std::size_t>(a)], state.roster[static_cast<std::size_t>(b)]}});
}

using PairSet = std::set<std::pair<int, int>>;

// Drops board order and colours by putting the lower entrant first: 7-3 and 3-7 both become (3,
// 7).
PairSet asSet(const std::vector<Pair>& pairs) {
  PairSet set;
  for (const Pair& p : pairs) set.insert({std::min(p.black, p.white), std::max(p.black, p.white)});
  return set;
}

bool listed(const core::TournamentState& state, int x) {
  for (int k = 0; k < state.withdrawals.count; ++k)
    if (state.withdrawals.entries[static_cast<std::size_t>(k)].entrant == x) return true;
  return false;
}

// The rule as the files and the list say it, without the field: both listed, or neither met
// in the cycle nor forbidden while both are active.
bool literalMayMeet(const core::TournamentState& state, const std::vector<Round>& history,
                    const PairSet& forbidden, int a, int b) {
  // Two listed entrants may meet whatever the history and the forbidden pairs say, so this comes
  // before both checks.
  if (listed(state, a) && listed(state, b)) return true;
  for (const Round& round : history)
    for (const Pair& game : round)
      if ((game.black == a && game.white == b) || (game.black == b && game.white == a))
        return false;
  // One listed entrant is enough to lift a forbidden pair, but not a game already played: the loop
  // above has by then refused the rematch.
  return listed(state, a) || listed(state, b) ||
         !forbidden.contains({std::min(a, b), std::max(a, b)});
}

struct RandomField {
  std::unique_ptr<core::TournamentState> state;
  std::vector<Round> history;
  // The same prohibitions as in the state, but as entrant numbers with the lower first. The
  // literal rule reads this set, so the engine's name matching is checked against something
  // independent of it.
  PairSet forbidden;
};

// The order matters: plain names first, then the database names of the group, then the pairs,
// because forbid() copies whatever name stands in the roster at that moment.
RandomField randomField(std::mt19937& random) {
  const int n = 2 * std::uniform_int_distribution<int>(1, 6)(random);
  const int rounds = std::uniform_int_distribution<int>(0, n / 2)(random);
  RandomField made{
      testing::makeState(n, rounds + 1), testing::randomHistory(random, n, rounds, 0.7), {}};
  core::TournamentState& state = *made.state;
  nameEntrants(state);
  if (std::bernoulli_distribution(0.3)(random)) testing::withdraw(state, n - 1, 0);
  // A group of two or three entrants taken from the database with one tag, then pairs by
  // the names as they stand.
  std::uniform_int_distribution<int> entrant(0, n - 1);
  if (n >= 4 && std::bernoulli_distribution(0.3)(random)) {
    const int size = std::uniform_int_distribution<int>(2, 3)(random);
    std::vector<int> members;
    // Draws may repeat, so the group can hold fewer distinct entrants than size: 4, 1, 4 forbids
    // only (1, 4), and 4, 4 forbids nothing.
    for (int k = 0; k < size; ++k) members.push_back(entrant(random));
    for (int x : members)
      state.roster[static_cast<std::size_t>(x)] =
          databaseName("Socio " + std::to_string(x), "CLUB");
    for (int x : members)
      for (int y : members)
        if (x < y) made.forbidden.insert({x, y});
    state.forbidden.groups.push_back({'C', 'L', 'U', 'B'});
  }
  const int pairs = std::uniform_int_distribution<int>(0, n)(random);
  for (int k = 0; k < pairs; ++k) {
    const int a = entrant(random);
    const int b = entrant(random);
    if (a == b) continue;
    forbid(state, a, b);
    made.forbidden.insert({std::min(a, b), std::max(a, b)});
  }
  return made;
}

TEST(ForbiddenPairsTest, TheSearchFindsWhatTheLiteralSearchHonouringThemFindsFirst) {
  std::mt19937 random(2417);
  int paired = 0;
  int impossible = 0;
  int onlyPairing = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const RandomField made = randomField(random);
    const core::TournamentState& state = *made.state;
    const int n = state.entrantCount;
    const SwissField field = makeSwissField(state, testing::historyOf(made.history, n));
    PairingSlots slots(static_cast<std::size_t>(n / 2));
    const bool found = searchPairings(field, slots);

    // The literal search knows nothing of the withdrawn block. It is placed here in slots of its
    // own, only to learn which entrants it uses and which slot is the last one left to fill.
    PairingSlots block(static_cast<std::size_t>(n / 2));
    UsedFlags used(static_cast<std::size_t>(n), 0);
    const int last = placeWithdrawnBlock(field, used, block);
    const auto literal = testing::literalSearch(
        n, [&](int a, int b) { return literalMayMeet(state, made.history, made.forbidden, a, b); },
        used, last);
    ASSERT_EQ(found, literal.found) << "trial " << trial;
    if (found) {
      // Compares slots 0 to last, in order; the literal result has no slots for the withdrawn
      // block.
      ASSERT_TRUE(std::equal(literal.slots.begin(), literal.slots.end(), slots.begin()))
          << "trial " << trial;
      // The pairing the Swiss engine gives breaks no forbidden pair between active entrants.
      const auto round = pairSwissRound(field);
      for (const Pair& p : round.value_or(Round{})) {
        ASSERT_TRUE(literalMayMeet(state, made.history, made.forbidden, p.black, p.white))
            << "trial " << trial;
      }
      GreedyResult greedy;
      {
        PairingSlots scratch(static_cast<std::size_t>(n / 2));
        greedy = pairGreedily(field, scratch);
      }
      if (greedy == GreedyResult::kNeedsSearch && !made.forbidden.empty()) ++onlyPairing;
    }
    // Outside the limit round the engine fails exactly when no pairing respects the rule.
    if (field.round != limitRound(field)) {
      ASSERT_EQ(pairSwissRound(field).has_value(), literal.found) << "trial " << trial;
    }
    ++(found ? paired : impossible);
  }
  // Both outcomes must be common among the 3000 fields, or the agreement above would prove little
  // about one of them.
  EXPECT_GT(paired, 100);
  EXPECT_GT(impossible, 100);
  // Fields where the pass in ranking order runs into the forbidden pairs and the search
  // finds the pairing.
  EXPECT_GT(onlyPairing, 10);
}

TEST(ForbiddenPairsTest, TheSearchFindsTheOnlyPairingThatRespectsThem) {
  // Eight entrants in round 1 with fifteen forbidden pairs: the pass in ranking order and its
  // repair run into them, and of the pairings left only one pairs everyone.
  auto state = testing::makeState(8, 1);
  nameEntrants(*state);
  for (auto [a, b] : std::vector<std::pair<int, int>>{{0, 4},
                                                      {0, 6},
                                                      {0, 7},
                                                      {1, 2},
                                                      {1, 3},
                                                      {1, 5},
                                                      {1, 6},
                                                      {1, 7},
                                                      {2, 3},
                                                      {2, 5},
                                                      {2, 7},
                                                      {3, 5},
                                                      {4, 5},
                                                      {5, 6},
                                                      {5, 7}})
    forbid(*state, a, b);
  const SwissField field = makeSwissField(*state, {});
  PairingSlots slots(4);
  ASSERT_EQ(pairGreedily(field, slots), GreedyResult::kNeedsSearch);
  const auto round = pairSwissRound(field);
  ASSERT_TRUE(round);
  // Entrant 5 may meet only 0. That leaves 1 only 4, then 2 only 6, and 3 and 7 remain for each
  // other.
  EXPECT_EQ(asSet(*round), (PairSet{{3, 7}, {2, 6}, {1, 4}, {0, 5}}));
}

TEST(ForbiddenPairsTest, WithoutThemTheEngineAndTheFileAreAsBefore) {
  auto state = testing::makeState(8, 1);
  nameEntrants(*state);
  const auto before = testing::swissRound(*state, {});
  state->forbidden.pairs.push_back({{typedName("Nessuno"), typedName("Altro")}});
  EXPECT_EQ(testing::swissRound(*state, {}), before);
  EXPECT_EQ(before, (Round{{0, 1}, {2, 3}, {4, 5}, {6, 7}}));
}

TEST(ForbiddenPairsTest, FollowTheirEntrantsWhenTheNamesMove) {
  auto state = testing::makeState(4, 1);
  nameEntrants(*state);
  forbid(*state, 0, 1);
  EXPECT_EQ(forbiddenEntrantPairs(*state), (std::vector<Pair>{{0, 1}}));
  std::swap(state->roster[0], state->roster[3]);  // a shuffle or a seeding
  // Giocatore 0 now sits at 3, so the stored names resolve to entrants 3 and 1, given with the
  // lower number first.
  EXPECT_EQ(forbiddenEntrantPairs(*state), (std::vector<Pair>{{1, 3}}));
  // The same name typed in another case, or taken from the database, is the same entrant.
  state->roster[1] = databaseName("GIOCATORE 1", "XY");
  // The slot now holds a padded key, a category and a tag, and the stored typed name does not
  // match it, so no pair comes out. The typed name in capitals below does match.
  EXPECT_EQ(forbiddenEntrantPairs(*state), (std::vector<Pair>{}));
  state->roster[1] = typedName("GIOCATORE 1");
  EXPECT_EQ(forbiddenEntrantPairs(*state), (std::vector<Pair>{{1, 3}}));
}

TEST(ForbiddenPairsTest, AGroupIsEveryEntrantWithTheTag) {
  auto state = testing::makeState(6, 1);
  nameEntrants(*state);
  state->roster[1] = databaseName("Rossi Mario", "TORI");
  state->roster[3] = databaseName("Rossi Anna", "TORI");
  state->roster[4] = databaseName("Bianchi Luca", "MILA");
  state->roster[5] = typedName("Verdi Sara              A TORI");  // typed: no tag
  state->forbidden.groups.push_back({'T', 'O', 'R', 'I'});
  // Only 1 and 3 share the tag: 4 carries another, and 5 was typed, so the letters at its end are
  // not read as one.
  EXPECT_EQ(forbiddenEntrantPairs(*state), (std::vector<Pair>{{1, 3}}));
}

TEST(ForbiddenPairsTest, ImpossibleByThemAloneOffersNoNewCycle) {
  // Three of four entrants in one group: no round can ever be paired.
  auto state = testing::makeState(4, 2);
  for (int x = 0; x < 3; ++x)
    state->roster[static_cast<std::size_t>(x)] = databaseName("Socio " + std::to_string(x), "CLUB");
  state->roster[3] = typedName("Esterno");
  state->forbidden.groups.push_back({'C', 'L', 'U', 'B'});
  const std::vector<Round> history = {{{0, 3}, {1, 2}}};
  const auto parsed = testing::historyOf(history, 4);
  // Entrants 0, 1 and 2 are barred from one another and 3 can take only one of them, so two are
  // left over even with no history at all.
  EXPECT_EQ(pairRound(*state, currentRoundOf(*state), parsed).outcome,
            RoundOutcome::kImpossibleForbidden);
  // With the group alone a new cycle helps: the rematches are what bars the round.
  auto rematches = testing::makeState(4, 3);
  nameEntrants(*rematches);
  forbid(*rematches, 0, 1);
  // The two rounds use up every game but 0-1 and 2-3, and 0-1 is forbidden. Without that history
  // 0-2 and 1-3 would do, so the outcome is the plain impossible one.
  const auto twoRounds = testing::historyOf({{{0, 2}, {1, 3}}, {{0, 3}, {1, 2}}}, 4);
  EXPECT_EQ(pairRound(*rematches, currentRoundOf(*rematches), twoRounds).outcome,
            RoundOutcome::kImpossible);
}

// The entrants count includes the BYE: 8 with bye set means seven players and entrant 7 as the
// BYE. The name becomes part of the test's name, so it must be unique and free of spaces.
struct HalvesCase {
  const char* name;
  int entrants;
  bool bye;
  std::vector<std::pair<int, int>> forbidden;
  Round expected;
};

class FirstRoundByHalvesTest : public ::testing::TestWithParam<HalvesCase> {};

TEST_P(FirstRoundByHalvesTest, PairsTheTopHalfAgainstTheBottomHalf) {
  const HalvesCase& c = GetParam();
  auto state = c.bye ? testing::makeStateWithBye(c.entrants, 1) : testing::makeState(c.entrants, 1);
  nameEntrants(*state);
  for (auto [a, b] : c.forbidden) forbid(*state, a, b);
  const auto round = pairFirstRoundByHalves(makeSwissField(*state, {}));
  ASSERT_TRUE(round);
  EXPECT_EQ(*round, c.expected);
}

// With eight, entrant k of 0 to 3 meets k + 4 and the colours alternate by board: 0-4, 5-1, 2-6,
// 7-3. With the BYE the seven players split at 3, giving 0-3, 4-1 and 2-5, and 6 is left for
// entrant 7. When 0-4 is forbidden, 0 takes 5 and 1 takes the freed 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRoundByHalvesTest,
    ::testing::Values(HalvesCase{"Eight", 8, false, {}, {{0, 4}, {5, 1}, {2, 6}, {7, 3}}},
                      HalvesCase{"SevenAndTheBye", 8, true, {}, {{0, 3}, {4, 1}, {2, 5}, {6, 7}}},
                      HalvesCase{"AForbiddenBoardTakesTheNextPartner",
                                 8,
                                 false,
                                 {{0, 4}},
                                 {{0, 5}, {4, 1}, {2, 6}, {7, 3}}},
                      HalvesCase{"Two", 2, false, {}, {{0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace palvio::pairing
