/*
 * Checks the reading and writing of the forbidden pairs file, first on whole bytes, then on
 * damaged ones, then through readTournament. The expected bytes are put together by hand, so that
 * an error shared by the reader and the writer cannot hide. The last test covers the comparison of
 * names and the tag taken from a name.
 */
#include "core/forbidden_pairs.h"

#include <gtest/gtest.h>

#include <string>

#include "core/tournament_reading.h"
#include "fixtures/memory_dir.h"

namespace palvio::core {
namespace {

// Bytes written by hand: counts, then 31-byte names, then 4-byte tags.
std::string slot(std::string text, char byte29 = ' ') {
  // Pads a short name and cuts a long one to 29 characters; byte 29 and the closing NUL then make
  // 31.
  text.resize(29, ' ');
  return text + byte29 + '\0';
}
std::string word(int value) {
  // Low byte first; a negative value keeps its two's complement bits, so -5 becomes FB FF. The
  // braces build a string of exactly two characters, zeros included.
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// 132 bytes: 4 of counts, four names of 31 and a tag of 4. The cuts in the damaged cases are
// reckoned from this layout.
const std::string kTwoPairsOneGroup = word(2) + word(1) + slot("Rossi Mario") +
                                      slot("Bianchi Luca") + slot("Verdi Anna") +
                                      slot("Neri Paolo") + "TORI";

TEST(ForbiddenPairsFile, ReadsWhatItWrites) {
  const ForbiddenPairs forbidden = parseForbiddenPairs(kTwoPairsOneGroup);
  ASSERT_EQ(forbidden.pairs.size(), 2U);
  EXPECT_EQ(std::string(forbidden.pairs[1].names[0].text.data()), slot("Verdi Anna").substr(0, 30));
  EXPECT_EQ(forbidden.groups, (std::vector<EntrantTag>{{'T', 'O', 'R', 'I'}}));
  EXPECT_EQ(forbiddenPairsBytes(forbidden), kTwoPairsOneGroup);
}

struct Damaged {
  const char* name;
  std::string bytes;
  std::size_t pairs;
  std::size_t groups;
};

class DamagedForbiddenPairs : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedForbiddenPairs, AreTakenAsFarAsTheyGo) {
  const ForbiddenPairs forbidden = parseForbiddenPairs(GetParam().bytes);
  EXPECT_EQ(forbidden.pairs.size(), GetParam().pairs);
  EXPECT_EQ(forbidden.groups.size(), GetParam().groups);
  // Where the file has no NUL in a name, as in NoNulInAName, the parser must still end the text at
  // index 30.
  for (const ForbiddenPair& pair : forbidden.pairs)
    for (const EntrantName& name : pair.names) EXPECT_EQ(name.text[30], '\0');
}

// The counts in the file are only claims: 30000 pairs with bytes for one give one. A pair or tag
// cut short is dropped whole, as with 40 of the second pair's 62 bytes, and a repeated tag counts
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedForbiddenPairs,
    ::testing::Values(
        Damaged{"Empty", "", 0, 0}, Damaged{"OneByte", "\x01", 0, 0},
        Damaged{"CutInTheSecondPair", kTwoPairsOneGroup.substr(0, 4 + 62 + 40), 1, 0},
        Damaged{"CutInTheTag", kTwoPairsOneGroup.substr(0, kTwoPairsOneGroup.size() - 1), 2, 0},
        Damaged{"NegativeCounts", word(-5) + word(-1) + slot("A") + slot("B"), 0, 0},
        Damaged{"CountsPastTheLimit", word(30000) + word(0) + slot("A") + slot("B"), 1, 0},
        Damaged{"ATagTwice", word(0) + word(2) + "TORITORI", 0, 1},
        Damaged{"NoNulInAName", word(1) + word(0) + std::string(62, 'x'), 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForbiddenPairsFile, TheTournamentReadsThemAndHasNoneWithoutTheFile) {
  testing::MemoryDir dir;
  platform::DataDir files = dir.files();
  EXPECT_TRUE(
      readTournament(files, TeamMode::kIndividual, RoundRobinMode::kSwiss).forbidden.empty());
  // Written after `files` was obtained, so the second reading must look in the directory again.
  dir.write(kForbiddenPairsFile, kTwoPairsOneGroup);
  EXPECT_EQ(readTournament(files, TeamMode::kIndividual, RoundRobinMode::kSwiss).forbidden,
            parseForbiddenPairs(kTwoPairsOneGroup));
}

TEST(ForbiddenPairsFile, NamesAreOneEntrantWhateverTheirCaseAndPadding) {
  const auto name = [](std::string text, char byte29 = ' ') {
    EntrantName slot = blankEntrantName();
    std::copy(text.begin(), text.end(), slot.text.begin());
    slot.text[29] = byte29;
    return slot;
  };
  EXPECT_TRUE(sameEntrantName(name("Rossi Mario"), name("ROSSI MARIO", '\0')));
  EXPECT_FALSE(sameEntrantName(name("Rossi Mario"), name("Rossi Maria")));
  // The tag is at characters 24 to 27, but counts only when byte 29 is NUL; the same text with a
  // space there has none.
  EXPECT_FALSE(entrantTag(name("Rossi Mario           A TORI")).has_value());
  EXPECT_EQ(entrantTag(name("Rossi Mario           A TORI", '\0')),
            (EntrantTag{'T', 'O', 'R', 'I'}));
  EXPECT_FALSE(entrantTag(byeEntrantName()).has_value());
}

}  // namespace
}  // namespace palvio::core
