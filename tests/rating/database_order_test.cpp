/*
 * Checks which database lines are written below the header, and in what order, by comparing the
 * complete output bytes. Two tests pin down the duplicate rule with lines made by hand, and a
 * third compares the ordering with a literal selection on random input. An image is written from
 * the same lines it was ordered from, so the tests keep those lines in place until the bytes are
 * collected.
 */
#include "rating/database_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rating/literal_search.h"
#include "text/text_line.h"

namespace palvio::rating {
namespace {

// The key is padded or cut to 22 characters, so longer names that agree that far have the same
// key. The rating then starts after 29 characters; text longer than four characters pushes the
// later columns to the right.
std::string entry(std::string_view key, char letter, std::string_view rating) {
  return text::padOrCut(key, 22) + letter + " TAG  " + std::string(rating) +
         "    30           01/02/1999";
}

// The views borrow the strings, so the vector must outlive them and stay unchanged.
std::vector<std::string_view> views(const std::vector<std::string>& lines) {
  return {lines.begin(), lines.end()};
}

// The image hands its output over in pieces; joining them allows one comparison of the whole text.
std::string bytesOf(const DatabaseImage& image, const std::vector<std::string>& lines) {
  std::string bytes;
  image.write(views(lines), [&](std::string_view piece) { bytes += piece; });
  return bytes;
}

TEST(OrderDatabase, TieWithTheHeaderKeyCountsAsWritten) {
  // "Ultimo Torneo : Nuovo " is the header's key. As the first line of its rating it is
  // written; as a tie it is taken for a line already in the database.
  const std::string header = "Ultimo Torneo : Nuovo Torneo\r\n\r\n";
  // Rossi opens rating 900 and is written. The upper-case line ties with it and matches the
  // header's key regardless of case, so it is dropped. The third line opens rating 800 and is
  // written, which makes two lines, the header not counted.
  const std::vector<std::string> lines{entry("Rossi", 'A', " 900"),
                                       entry("ULTIMO TORNEO : NUOVO", 'A', " 900"),
                                       entry("Ultimo Torneo : Nuovo", 'A', " 800")};
  const DatabaseImage image = orderDatabaseLines(views(lines), header);
  EXPECT_EQ(bytesOf(image, lines), header + lines[0] + "\r\n" + lines[2] + "\r\n");
  EXPECT_EQ(image.lineCount, 2);
}

TEST(OrderDatabase, FirstLineOfARatingIsWrittenEvenWhenItsKeyIsThere) {
  // "rossi" is written because it opens rating 900, and "ROSSI" is dropped as a tie with a key
  // already there. The last line has rating 1000 but letter P, whose group follows the others, so
  // it opens a rating again and is written.
  const std::vector<std::string> lines{entry("Rossi", 'A', "1000"), entry("rossi", 'B', " 900"),
                                       entry("ROSSI", 'B', " 900"), entry("Rossi", 'P', "1000")};
  const DatabaseImage image = orderDatabaseLines(views(lines), "Ultimo Torneo : T\r\n\r\n");
  EXPECT_EQ(bytesOf(image, lines), "Ultimo Torneo : T\r\n\r\n" + lines[0] + "\r\n" + lines[1] +
                                       "\r\n" + lines[3] + "\r\n");
}

// Random merge files full of ties, repeated keys in both cases, the header's key, lines
// without a rating, short lines and ratings from -32768 up: the sort writes the bytes the
// literal selection writes.
TEST(OrderDatabase, WritesWhatTheLiteralSelectionWrites) {
  // A fixed seed gives the same random numbers on each run, so a failing round can be repeated.
  std::mt19937 random(1999);
  const std::vector<std::string> keys{"Alfa",
                                      "ALFA",
                                      "alfa",
                                      "Beta",
                                      "Gamma Delta Epsilon Zeta",
                                      "Ultimo Torneo : Nuovo",
                                      "ULTIMO TORNEO : NUOVO",
                                      "\x90lise",
                                      "\x82lise",
                                      "Ultimo Torneo : Nu"};
  // Two of the ratings are listed twice to make ties more frequent.
  const std::vector<std::string> ratings{"1000", " 900", "   0", " -35", "-12000", "-32768",
                                         "    ", "   -", "1000", " 900", "32767",  "  +5"};
  const std::string letters = "EICBAMSPP S";
  const std::vector<std::string> titles{"Nuovo Torneo", "Nuovo", "",
                                        "Nuovo Torneo di Ravenna 1999"};
  auto pick = [&](const auto& items) { return items[random() % items.size()]; };
  for (int round = 0; round < 2000; ++round) {
    const std::string header = "Ultimo Torneo : " + pick(titles) + "\r\n\r\n";
    std::vector<std::string> lines;
    // Between 0 and 13 lines, so the empty database is tried as well.
    const int count = static_cast<int>(random() % 14);
    for (int i = 0; i < count; ++i) {
      std::string line = entry(pick(keys), pick(letters), pick(ratings));
      // About one line in ten is cut to between 1 and 40 characters, which can end it inside the
      // key, before the rating or within it.
      if (random() % 10 == 0) line = line.substr(0, random() % 40 + 1);
      lines.push_back(line);
    }
    const DatabaseImage fast = orderDatabaseLines(views(lines), header);
    const DatabaseImage literal = testing::literalOrderDatabase(views(lines), header);
    ASSERT_EQ(bytesOf(fast, lines), bytesOf(literal, lines)) << "round " << round;
    ASSERT_EQ(fast.lineCount, literal.lineCount) << "round " << round;
  }
}

}  // namespace
}  // namespace palvio::rating
