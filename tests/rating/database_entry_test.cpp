/*
 * Pins the exact text of one database line, in the ordinary form and the newcomer form, by
 * comparing whole lines including CR LF. Both functions append to the caller's string, and their
 * column widths are minimums, so oversized numbers push later columns right instead of being cut.
 */
#include "rating/database_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace palvio::rating {
namespace {

constexpr std::string_view kKey = "Rossi Mario           ";

// The fields' widths, the sign of the change and the date's zeros, at the edges of each.
TEST(DatabaseEntry, PrintsEveryFieldInItsColumns) {
  struct Case {
    int rating;
    int games;
    int change;
    RatingDate date;
    std::string expected;
  };
  // Rating, games and change are right-aligned to at least four characters, after gaps of two, two
  // and three spaces. So 815 gets one extra space, while 32767 overflows by one. Zero change
  // prints as +0, and date parts are zero-padded to two, which leaves -3 as it is.
  const Case cases[] = {
      {1532,
       48,
       12,
       {20, 2, 1999},
       "Rossi Mario           A TAG   1532    48    +12    20/02/1999\r\n"},
      {815,
       16,
       0,
       {1, 12, 2000},
       "Rossi Mario           A TAG    815    16     +0    01/12/2000\r\n"},
      {7,
       1234,
       -7,
       {9, 9, 1997},
       "Rossi Mario           A TAG      7  1234     -7    09/09/1997\r\n"},
      {-12,
       5,
       -1500,
       {10, 10, 3000},
       "Rossi Mario           A TAG    -12     5   -1500    10/10/3000\r\n"},
      {32767,
       65534,
       65535,
       {31, 1, 2999},
       "Rossi Mario           A TAG   32767  65534   +65535    31/01/2999\r\n"},
      {-32768,
       0,
       -65535,
       {-3, 0, -1},
       "Rossi Mario           A TAG   -32768     0   -65535    -3/00/-1\r\n"},
  };
  for (const Case& c : cases) {
    // Text already in the string has to survive, since entries are added one after another.
    std::string out = "before ";
    appendDatabaseEntry(out, {kKey, 'A', "TAG ", c.rating, c.games, c.change}, c.date);
    EXPECT_EQ(out, "before " + c.expected) << c.rating << " " << c.change;
  }
}

TEST(DatabaseEntry, PrintsANewcomerWithEInTheChangeColumn) {
  struct Case {
    int rating;
    int games;
    RatingDate date;
    std::string expected;
  };
  // The E takes the last of the four change columns, so the date starts where it does in an
  // ordinary line.
  const Case cases[] = {
      {903, 7, {3, 4, 1999}, "Rossi Mario           I TAG    903     7      E    03/04/1999\r\n"},
      {12345,
       50,
       {12, 11, 2001},
       "Rossi Mario           I TAG   12345    50      E    12/11/2001\r\n"},
      {-5, 0, {0, 10, 1998}, "Rossi Mario           I TAG     -5     0      E    00/10/1998\r\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    // The letter and the change are the newcomer form's own.
    appendNewcomerEntry(out, {kKey, 'C', "TAG ", c.rating, c.games, 99}, c.date);
    EXPECT_EQ(out, c.expected) << c.rating;
  }
}

}  // namespace
}  // namespace palvio::rating
