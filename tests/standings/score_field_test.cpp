// The six-character score field: where the cursor goes, where a digit lands, and which scores
// may be stored.
#include "standings/score_field.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/tournament_files.h"

namespace palvio::standings {
namespace {

using palvio::testing::game;

TEST(ScoreField, CursorSkipsTheDashesAndStopsAtBothEnds) {
  struct Step {
    int from, right, left;
  };
  // Positions 0 and 1 hold the black digits, 2 and 3 the dashes, 4 and 5 the white digits. So
  // right from 1 gives 4, left from 4 gives 1, and the cursor stays put at 0 and 5 when there is
  // nowhere further to go.
  for (const Step& s : {Step{0, 1, 0}, Step{1, 4, 0}, Step{4, 5, 1}, Step{5, 5, 4}}) {
    SCOPED_TRACE(s.from);
    EXPECT_EQ(nextScorePosition(s.from), s.right);
    EXPECT_EQ(previousScorePosition(s.from), s.left);
  }
}

TEST(ScoreField, DigitsLandInTheirDiscFieldAndTheFieldShowsBothScores) {
  core::PairingRecord record = game(3, 4);
  EXPECT_EQ(scoreFieldText(record), "..--..");
  storeScoreDigit(record, 0, '4');
  EXPECT_EQ(scoreFieldText(record), "4.--..");
  storeScoreDigit(record, 5, '7');
  EXPECT_EQ(scoreFieldText(record), "4.--.7");
  storeScoreDigit(record, 1, '0');
  storeScoreDigit(record, 4, '2');
  EXPECT_EQ(scoreFieldText(record), "40--27");
  EXPECT_EQ(std::string(record.blackDiscs.data()), "40");
  EXPECT_EQ(std::string(record.whiteDiscs.data()), "27");
  // Storing digits must leave the two entrant numbers of the record as they were.
  EXPECT_EQ(record.black, 3);
  EXPECT_EQ(record.white, 4);

  // A damaged field's third byte is closed again, so the stored field reads as two digits.
  record.whiteDiscs[2] = 'x';
  storeScoreDigit(record, 4, '1');
  EXPECT_EQ(record.whiteDiscs[2], '\0');
}

TEST(ScoreField, OnlyFourDigitsOfAtMostSixtyFourDiscsPass) {
  struct Case {
    const char* black;
    const char* white;
    bool valid;
  };
  // The two sides together may hold at most 64 discs: 09 and 55 make exactly 64 and pass, 33 and
  // 32 make 65 and fail. A lower sum is accepted too, as 00 and 00 show.
  for (const Case& c : {Case{"32", "32", true}, Case{"64", "00", true}, Case{"00", "64", true},
                        Case{"00", "00", true}, Case{"09", "55", true}, Case{"33", "32", false},
                        Case{"70", "00", false}, Case{"99", "99", false}, Case{"3.", "32", false},
                        Case{"32", ".2", false}, Case{"..", "..", false}, Case{"3A", "20", false},
                        Case{"20", "\0\0", false}}) {
    SCOPED_TRACE(std::string(c.black) + "--" + c.white);
    // Taking exactly two bytes keeps the two zero bytes of the last case; a string built up to the
    // terminator would be empty instead.
    EXPECT_EQ(scoreIsValid(game(0, 1, std::string(c.black, 2), std::string(c.white, 2))), c.valid);
  }
}

}  // namespace
}  // namespace palvio::standings
