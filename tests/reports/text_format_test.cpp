/*
 * Checks that appendNumber adds a number to the end of a string exactly as snprintf formats it
 * with the same width and optional plus sign.
 */
#include "reports/text_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

namespace palvio::reports {
namespace {

// Each case against what printf itself prints.
TEST(AppendNumberTest, PrintsAsPrintfWidthAndSign) {
  struct Case {
    int value;
    int width;
    bool showSign;
  };
  const Case cases[] = {{0, 2, true},    {-24, 2, true},     {24, 2, true},      {5, 2, false},
                        {123, 2, false}, {-32768, 4, false}, {9999, 4, false},   {10000, 4, false},
                        {-1, 5, true},   {0, 0, false},      {INT_MIN, 3, true}, {150, 5, true}};
  for (const auto& c : cases) {
    char expected[32];
    std::snprintf(expected, sizeof expected, c.showSign ? "%+*d" : "%*d", c.width, c.value);
    // The x already in the string shows that the number is appended and does not replace what was
    // there.
    std::string out = "x";
    appendNumber(out, c.value, c.width, c.showSign);
    EXPECT_EQ(out, std::string("x") + expected) << c.value << " width " << c.width;
  }
}

}  // namespace
}  // namespace palvio::reports
