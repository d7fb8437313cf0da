/*
 * Checks how raw bytes are split into clean text lines and how numbers are read from fixed columns
 * of such a line. A reader keeps its place in the bytes between calls, so several tests read twice
 * from the same one, while `linesOf` collects all lines at once. A plain loop over single bytes
 * serves as the measure for the reader. The last tests cover the column parsers and the padding to
 * a width.
 */
#include "text/text_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palvio::text {
namespace {

std::vector<std::string> linesOf(std::string_view bytes, std::size_t max = 79) {
  return readTextLines(bytes, max);
}

TEST(ReadTextLine, LineEndsOfEveryKindReadAlike) {
  const std::vector<std::string> expected{"first", "second", "third"};
  EXPECT_EQ(linesOf("first\r\nsecond\r\nthird\r\n"), expected);
  EXPECT_EQ(linesOf("first\nsecond\nthird\n"), expected);
  // A run of line ends counts as one, so blank lines vanish and the last line needs no end of its
  // own.
  EXPECT_EQ(linesOf("first\rsecond\r\n\r\n\nthird"), expected);
}

TEST(ReadTextLine, LongLineIsCutAndItsRestSkipped) {
  const std::string bytes = std::string(100, 'x') + "\r\nnext\r\n";
  TextReader reader(bytes);
  EXPECT_EQ(readTextLine(reader, 79), std::string(79, 'x'));
  // The 21 characters beyond the limit must not come back as a line of their own.
  EXPECT_EQ(readTextLine(reader, 79), "next");
}

TEST(ReadTextLine, TabBecomesSpaceOtherControlBytesAreDropped) {
  EXPECT_EQ(linesOf("\x01\x02 Rossi\tMario\x0C!\r\n"), std::vector<std::string>{" Rossi Mario!"});
  EXPECT_EQ(linesOf("\tlead"), std::vector<std::string>{" lead"});
}

TEST(ReadTextLine, BytesFrom0x80UpAreText) {
  EXPECT_EQ(linesOf("\x90l\x82onore\xFF\r\n"), std::vector<std::string>{"\x90l\x82onore\xFF"});
}

// The rules one byte at a time, as a file would be read without any shortcut.
std::vector<std::string> bytewiseLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  // Control bytes, 0x1A among them, are skipped and reading goes on behind them. The cast is
  // needed because a signed char from 0x80 up would be negative and be dropped too.
  for (const char c : bytes) {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
      line += c == '\t' ? ' ' : c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Lines are searched for their end several bytes at a time: every byte value, at every place
// of a line longer than that, reads as the rules say.
TEST(ReadTextLine, EveryByteAnywhereInALineReadsAsByteByByte) {
  // With 32 bytes the line stays below the limit of 79, which the plain loop does not apply.
  const std::string line = "Rossi Mario \x90\xFF\x7F Bianchi Giuseppe";
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t at = 0; at < line.size(); ++at) {
      // The second, unchanged copy shows that a byte in the first line does not disturb the next
      // one.
      std::string bytes = line + "\r\n" + line;
      bytes[at] = static_cast<char>(byte);
      ASSERT_EQ(linesOf(bytes), bytewiseLines(bytes)) << "byte " << byte << " at " << at;
    }
  }
}

TEST(ReadTextLine, EndOfFileStateFollowsTheStream) {
  TextReader withBreak("last\r\n");
  EXPECT_EQ(readTextLine(withBreak, 79), "last");
  // The end is noticed only when a read runs into it. After a final line break one more read
  // returns an empty line, so an empty result alone does not tell a blank from the end.
  EXPECT_FALSE(withBreak.endOfFile());
  EXPECT_EQ(readTextLine(withBreak, 79), "");
  EXPECT_TRUE(withBreak.endOfFile());

  TextReader withoutBreak("last");
  EXPECT_EQ(readTextLine(withoutBreak, 79), "last");
  EXPECT_TRUE(withoutBreak.endOfFile());
}

TEST(ReadTextLines, EmptyAndBlankFiles) {
  EXPECT_TRUE(linesOf("").empty());
  EXPECT_TRUE(linesOf("\r\n\r\n\x1A").empty());
  EXPECT_EQ(linesOf("   \r\n"), std::vector<std::string>{"   "});
}

TEST(ParseColumnInt, ReadsFromItsColumn) {
  struct Case {
    std::string_view line;
    std::size_t column;
    int expected;
  };
  // A database line: rating 987 in columns 30-33, games 23 in 36-39.
  const std::string_view entry = "Rossi Mario           A TAG    987    23    +12    01/02/1999";
  // Columns count from 0 here, so column 30 of the line is 29. Spaces before the number are
  // skipped, but one between sign and digit ends it with 0. 70000 - 65536 leaves 4464.
  const Case cases[] = {
      {entry, 29, 987},        {entry, 35, 23}, {entry, 42, 12}, {"   -45x", 0, -45},
      {"  +7", 0, 7},          {"  - 7", 0, 0}, {"abc", 0, 0},   {"12", 5, 0},  // beyond the end
      {"  70000", 0, 4464},  // 70000 wraps to 16 bits
      {"  -32768", 0, -32768},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseColumnInt(c.line, c.column), c.expected) << c.line << " @" << c.column;
}

TEST(ParseColumnLong, ReadsThirtyTwoBits) {
  EXPECT_EQ(parseColumnLong("01/02/1999", 6), 1999);
  EXPECT_EQ(parseColumnLong("  70000", 0), 70000);
  EXPECT_EQ(parseColumnLong("  --", 0), 0);
}

TEST(ColumnHasNumber, NeedsADigit) {
  EXPECT_TRUE(columnHasNumber("     0", 2));
  EXPECT_TRUE(columnHasNumber("   -12", 2));
  EXPECT_FALSE(columnHasNumber("      ", 2));
  // A sign alone is not a number, though the parsers would return 0 for it just as for a real 0.
  EXPECT_FALSE(columnHasNumber("   -  ", 2));
  EXPECT_FALSE(columnHasNumber("ab", 5));
}

TEST(PadOrCut, MakesTheExactWidth) {
  EXPECT_EQ(padOrCut("abc", 5), "abc  ");
  EXPECT_EQ(padOrCut("abcdefg", 5), "abcde");
  EXPECT_EQ(padTo("abc", 5), "abc  ");
  // `padTo` only fills up and leaves a longer text whole, so it can exceed the width.
  EXPECT_EQ(padTo("abcdefg", 5), "abcdefg");
}

}  // namespace
}  // namespace palvio::text
