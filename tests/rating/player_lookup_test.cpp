#include "rating/player_lookup.h"
#include "rating/rating_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rating/literal_search.h"
#include "rating/rating_fixture.h"

namespace palvio::rating {
namespace {

using testing::databaseFile;
using testing::databaseLine;
using testing::kNoChange;

const std::string kDate = "01/02/1998";

// Names are looked up as the run has them: padded to 28 characters.
std::string name(std::string_view text) {
  return text::padOrCut(text, 28);
}

// The tables below hold for the fast index and for the literal search alike.
class LookupTest : public ::testing::TestWithParam<LookupFactory> {
 protected:
  std::unique_ptr<LookupFile> open(std::string bytes, bool hasHeader) {
    return GetParam()(std::move(bytes), hasHeader);
  }
};

TEST_P(LookupTest, PlayerValuesFromTheDatabase) {
  struct Case {
    std::string line;
    PlayerValues expected;
  };
  const Case cases[] = {
      {databaseLine("Bianchi", 'A', "FORL", 1050, 23, kNoChange, kDate),
       {23, 1050, kBandBelow1200}},
      {databaseLine("Bianchi", 'I', "    ", 700, 9, kNoChange, kDate), {9, 700, kUnstable}},
      // No games: at least 1; with a rating letter the count was lost, 16 are taken.
      {databaseLine("Bianchi", 'B', "    ", 850, 0, kNoChange, kDate), {16, 850, kBandBelow900}},
      {databaseLine("Bianchi", 'I', "    ", 850, 0, kNoChange, kDate), {1, 850, kUnstable}},
      {databaseLine("Bianchi", 'M', "    ", 1450, 1, kNoChange, kDate), {16, 1450, kBandFrom1200}},
      {databaseLine("Bianchi", 'P', "    ", 1450, 1, kNoChange, kDate), {1, 1450, kUnstable}},
      // A line that ends before the games column.
      {"Bianchi               C      420", {16, 420, kBandBelow500}},
      {"Bianchi", {1, 0, kUnstable}},
  };
  for (const Case& c : cases) {
    auto file = open(databaseFile("Torneo", {c.line}), true);
    const PlayerValues found = lookupPlayer(file.get(), name("Bianchi"), LookupMode::kDatabase);
    EXPECT_EQ(found.games, c.expected.games) << c.line;
    EXPECT_EQ(found.rating, c.expected.rating) << c.line;
    EXPECT_EQ(found.category, c.expected.category) << c.line;
  }
}

TEST_P(LookupTest, WorkModeTakesGamesAsWritten) {
  // WorkEntry lines: the 28-character name, two spaces, "%4d", two spaces, the games.
  auto file = open(name("Verdi") + "   850  0\r\n" +
                       testing::rosterName("Neri", 'A').substr(0, 28) + "  1100  40\r\n",
                   false);
  const PlayerValues newcomer = lookupPlayer(file.get(), name("Verdi"), LookupMode::kWork);
  EXPECT_EQ(newcomer.games, 0);
  EXPECT_EQ(newcomer.rating, 850);
  EXPECT_EQ(newcomer.category, kNewcomer);
  EXPECT_EQ(lookupPlayer(file.get(), name("Neri"), LookupMode::kWork).category, kBandBelow1200);
}

TEST_P(LookupTest, KeysMatchOnTwentyTwoCharactersIgnoringCase) {
  auto file =
      open(databaseFile("Torneo",
                        {databaseLine("Rossi Mario Giovanni", 'A', "", 1000, 30, kNoChange, kDate),
                         databaseLine("rossi mario giovanni", 'B', "", 800, 30, kNoChange, kDate)}),
           true);
  EXPECT_EQ(lookupRating(file.get(), "ROSSI MARIO GIOVANNI  x"), 1000);
  EXPECT_EQ(lookupPlayer(file.get(), "Rossi Mario Giovanni  anything after", LookupMode::kDatabase)
                .rating,
            1000);
  EXPECT_EQ(lookupRating(file.get(), name("Rossi Mario")), 0);
  // A name that never got its line matches nothing, not even a line of spaces.
  auto blank = open(std::string(40, ' ') + "\r\n", false);
  EXPECT_EQ(lookupPlayer(blank.get(), "", LookupMode::kWork).rating, 0);
  EXPECT_EQ(lookupRating(blank.get(), ""), 0);
}

TEST_P(LookupTest, HeaderCountsForRatingsOnly) {
  // The header's key is "Ultimo Torneo : Ravenn"; its column 29 holds the 7 of "Ravenna 7".
  const std::string header = "Ultimo Torneo : Ravenna 1997 - 777";
  auto file =
      open(header + "\r\n\r\n" +
               databaseLine("Ultimo Torneo : Ravenn", 'A', "", 1234, 20, kNoChange, kDate) + "\r\n",
           true);
  EXPECT_EQ(lookupRating(file.get(), name("Ultimo Torneo : Ravenn")), 0);
  EXPECT_EQ(lookupPlayer(file.get(), name("Ultimo Torneo : Ravenn"), LookupMode::kDatabase).rating,
            1234);
}

TEST_P(LookupTest, RatingLinesAreReadWithSeventyCharacters) {
  // Digits running past column 69 are cut for the rating look-up only.
  const std::string line = std::string(22, 'K') + std::string(8, ' ') + std::string(40, '1') + "23";
  auto file = open(line + "\r\n", false);
  EXPECT_EQ(lookupRating(file.get(), std::string(22, 'k')),
            text::parseColumnInt(line.substr(0, 70), 29));
  EXPECT_EQ(lookupPlayer(file.get(), std::string(22, 'K'), LookupMode::kWork).rating,
            text::parseColumnInt(line, 29));
}

TEST_P(LookupTest, MissingFileGivesZeros) {
  const PlayerValues values = lookupPlayer(nullptr, "Bianchi", LookupMode::kDatabase);
  EXPECT_EQ(values.games, 0);
  EXPECT_EQ(values.rating, 0);
  EXPECT_EQ(values.category, kNewcomer);
  EXPECT_EQ(lookupRating(nullptr, "Bianchi"), 0);
}

INSTANTIATE_TEST_SUITE_P(BothSearches, LookupTest,
                         ::testing::Values(LookupFactory(indexedLookupFile),
                                           LookupFactory(testing::literalLookupFile)),
                         [](const auto& info) { return info.index == 0 ? "Indexed" : "Literal"; });

// Random files with repeated keys in every case, short lines, long lines and a header that
// looks like a player: the index answers as the literal search does, key by key.
TEST(IndexedLookup, AnswersAsTheLiteralSearch) {
  std::mt19937 random(7);
  const std::vector<std::string> keys{"Rossi",
                                      "ROSSI",
                                      "rossi  x",
                                      "Bianchi",
                                      "Ultimo Torneo : Ab",
                                      "",
                                      "Verdi Giuseppe Antonio Maria"};
  auto pick = [&](const auto& items) { return items[random() % items.size()]; };
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const bool hasHeader = random() % 2 == 0;
    if (hasHeader)
      bytes += "Ultimo Torneo : Abcdef " + std::to_string(random() % 2000) + "\r\n\r\n";
    const int lines = static_cast<int>(random() % 8);
    for (int i = 0; i < lines; ++i) {
      std::string line =
          text::padOrCut(pick(keys), 22 + random() % 3) + std::to_string(random() % 3000);
      if (random() % 4 == 0) line = pick(keys);
      if (random() % 6 == 0) line += std::string(60, '9');
      bytes += line + (random() % 3 == 0 ? "\n" : "\r\n");
    }
    auto indexed = indexedLookupFile(bytes, hasHeader);
    auto literal = testing::literalLookupFile(bytes, hasHeader);
    for (const std::string& key : keys) {
      const std::string padded = text::padOrCut(key, 28);
      for (LookupMode mode : {LookupMode::kDatabase, LookupMode::kWork}) {
        const PlayerValues a = lookupPlayer(indexed.get(), padded, mode);
        const PlayerValues b = lookupPlayer(literal.get(), padded, mode);
        ASSERT_EQ(a.games, b.games) << bytes;
        ASSERT_EQ(a.rating, b.rating) << bytes;
        ASSERT_EQ(a.category, b.category) << bytes;
      }
      ASSERT_EQ(lookupRating(indexed.get(), padded), lookupRating(literal.get(), padded)) << bytes;
    }
  }
}

TEST(DatabaseNamesTournament, ComparesTheHeaderTitle) {
  struct Case {
    std::string header;
    std::string title;
    bool named;
  };
  const std::string sixtyTwo(62, 'T');
  const Case cases[] = {
      {"Ultimo Torneo : Torneo di Forl", "Torneo di Forl", true},
      {"Ultimo Torneo : TORNEO DI FORL  \x01", "torneo di forl", true},
      {"Ultimo Torneo : Torneo di Forli", "Torneo di Forl", false},
      // A title of spaces is trimmed to one space; the header keeps nothing of it.
      {"Ultimo Torneo :  ", " ", false},
      {"Ultimo Torneo : ", "", true},
      {"Bianchi", "Bianchi", false},
      // Only the first 60 characters count.
      {"Ultimo Torneo : " + sixtyTwo, std::string(60, 'T') + "xx", true},
      {"Ultimo Torneo : " + sixtyTwo, std::string(59, 'T') + "x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ratedBefore(historyOfDatabase(c.header + "\r\n\r\n", std::nullopt, std::nullopt),
                          c.title, RatingDate{1, 2, 1999}) == RatedBefore::kSameTournament,
              c.named)
        << c.header << "|" << c.title;
}

}  // namespace
}  // namespace palvio::rating
