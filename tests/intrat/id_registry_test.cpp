/*
 * Checks that looking a name up in an indexed number registry gives the same numbers and stored
 * bytes as rereading the file's text for each lookup. A registry is a string of lines: a number in
 * four columns, a space, then a name compared over 22 columns. The tests index such a string, ask
 * for names one after another and join the added lines to the unchanged original. A lookup that
 * adds a name changes what later lookups return, so both ways of reading must be asked in the same
 * order.
 */
#include "intrat/id_registry.h"

#include <gtest/gtest.h>

#include <random>

#include "intrat/literal_registry.h"

namespace palvio::intrat {
namespace {

// Lookups compare all 22 columns, padding included, so the name asked must have exactly this
// width: the literal reading finds no match for a string of another length.
std::string name22(std::string_view text) {
  std::string name(text.substr(0, 22));
  name.resize(22, ' ');
  return name;
}

struct LookupCase {
  const char* what;
  std::string registry;
  std::string name;
  InternationalNumber expected;
  std::string registryAfter;  // empty: unchanged
};

// Each case checked on the indexed registry and on the literal reading alike.
TEST(IdRegistryTest, LookupCases) {
  const std::string rossi = name22("Rossi Mario");
  // The expected values follow from the columns. In the line with 7 and a tab, the tab sits in
  // column 4, which is not compared, so Rossi Mario matches. After 12000 the compared text starts
  // with the space, so the name does not match, and 12000 is past 9999: the answer is 0. 70000
  // counts as 32767, with the same result, while -70000 leaves the highest at 3 and gives 4.
  const LookupCase cases[] = {
      {"empty registry", "", rossi, {1, true}, "   1 " + rossi + "\n"},
      {"case ignored", "   5 " + name22("ROSSI MARIO") + "\n", rossi, {5, false}, ""},
      {"short line padded", "   5 Rossi Mario\n", rossi, {5, false}, ""},
      {"trailing spaces count",
       "   5 Rossi Mario  x\n",
       rossi,
       {6, true},
       "   5 Rossi Mario  x\n   6 " + rossi + "\n"},
      {"only 22 characters compared",
       "   4 Verdi Giuseppe Antonio Maria\n",
       name22("Verdi Giuseppe Antonio"),
       {4, false},
       ""},
      {"first of duplicate names", "   3 Rossi Mario\n   9 rossi mario\n", rossi, {3, false}, ""},
      {"highest plus one",
       "  12 A\n   4 B\n",
       rossi,
       {13, true},
       "  12 A\n   4 B\n  13 " + rossi + "\n"},
      {"missing last line end", "   2 B", rossi, {3, true}, "   2 B\n   3 " + rossi + "\n"},
      {"CR LF lines", "   2 B\r\n", rossi, {3, true}, "   2 B\r\n   3 " + rossi + "\n"},
      {"garbage lines",
       "abc\n\x01\x02\n\n  -7 C\n   7\tRossi Mario\n\xFF\xFF",
       rossi,
       {7, false},
       ""},
      {"last number that fits", "9998 A\n", rossi, {9999, true}, "9998 A\n9999 " + rossi + "\n"},
      // A five-digit number would push the name a column right, out of reach of every reader.
      {"full at 9999", "9999 A\n", rossi, {0, true}, ""},
      {"numbers above 9999 not found again", "12000 Rossi Mario\n", rossi, {0, true}, ""},
      // Taken as 16 bits they would wrap below 9999 and the numbers would start again.
      {"numbers beyond 16 bits", "70000 A\n", rossi, {0, true}, ""},
      {"32768", "32768 A\n", rossi, {0, true}, ""},
      {"65534, which wraps to -2", "   5 B\n65534 X\n", rossi, {0, true}, ""},
      {"more digits than 32 bits hold", "4294967301 A\n", rossi, {0, true}, ""},
      {"a large negative number",
       "-70000 A\n   3 B\n",
       rossi,
       {4, true},
       "-70000 A\n   3 B\n   4 " + rossi + "\n"},
      {"16-bit limit", "32767 A\n", rossi, {0, true}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string after = c.registryAfter.empty() ? c.registry : c.registryAfter;

    IdRegistry registry = indexIdRegistry(c.registry);
    const InternationalNumber indexed = internationalNumber(registry, c.name);
    EXPECT_EQ(indexed.number, c.expected.number);
    EXPECT_EQ(indexed.isNew, c.expected.isNew);
    EXPECT_EQ(registryWithAddedLines(c.registry, registry), after);
    EXPECT_EQ(registry.full, c.expected.number == 0);

    // The literal reading appends to the string it is given, so it works on a copy, which is then
    // compared whole with the expected bytes.
    std::string literal = c.registry;
    const InternationalNumber reread = testing::literalInternationalNumber(literal, c.name);
    EXPECT_EQ(reread.number, c.expected.number);
    EXPECT_EQ(reread.isNew, c.expected.isNew);
    EXPECT_EQ(literal, after);
  }
}

TEST(IdRegistryTest, EmptyRegistryNumbersInOrderOfFirstAppearance) {
  IdRegistry registry = indexIdRegistry("");
  for (int expected : {1, 2, 3}) {
    const auto found =
        internationalNumber(registry, name22("Giocatore " + std::to_string(expected)));
    EXPECT_EQ(found.number, expected);
    EXPECT_TRUE(found.isNew);
  }
  // Giocatore 2 exists just in the lines added by this test, so finding it under another case
  // shows that added names are searched too; no fourth line may follow.
  const auto again = internationalNumber(registry, name22("GIOCATORE 2"));
  EXPECT_EQ(again.number, 2);
  EXPECT_FALSE(again.isNew);
  EXPECT_EQ(registryWithAddedLines("", registry), "   1 " + name22("Giocatore 1") + "\n   2 " +
                                                      name22("Giocatore 2") + "\n   3 " +
                                                      name22("Giocatore 3") + "\n");
}

// Random registries, damaged ones included, and random sequences of names: the indexed
// registry, whole or of the names asked only, answers as rereading the file for every name
// does, and stores the same bytes.
TEST(IdRegistryTest, AgreesWithTheLiteralReading) {
  std::mt19937 random(7);
  // Both ends are included, so pick(0, 13) covers the 14 numbers and pick(0, 8) the 9 names; these
  // bounds must change with the lists.
  auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  const std::vector<std::string> names = {"Rossi Mario",      "ROSSI MARIO",
                                          "Rossi Mario ",     "Bianchi",
                                          "bianchi",          "Verdi Giuseppe Antonio",
                                          "\xE8lla \x80\xFF", "",
                                          " Rossi Mario"};
  const std::vector<std::string> numbers = {"   1",  "  12",  "9999",   "10000",     "32767",
                                            "-5",    "70000", "",       "x",         "  +3",
                                            "32768", "65534", "-70000", "4294967301"};
  for (int trial = 0; trial < 300; ++trial) {
    std::string bytes;
    const int lines = pick(0, 8);
    for (int i = 0; i < lines; ++i) {
      bytes += numbers[static_cast<std::size_t>(pick(0, 13))];
      bytes += pick(0, 5) == 0 ? "\t" : " ";
      bytes += names[static_cast<std::size_t>(pick(0, 8))];
      if (pick(0, 6) == 0) bytes += std::string(static_cast<std::size_t>(pick(1, 90)), 'z');
      if (pick(0, 8) == 0) bytes += '\x07';
      bytes += pick(0, 3) == 0 ? "\r\n" : "\n";
    }
    // Dropping one byte leaves the last line without its end, or with a lone CR where it ended in
    // CR LF. The literal reading adds a line end in the first case and none in the second.
    if (!bytes.empty() && pick(0, 2) == 0) bytes.pop_back();

    std::vector<std::string> asked;
    for (int lookup = pick(0, 10); lookup > 0; --lookup)
      asked.push_back(name22(names[static_cast<std::size_t>(pick(0, 8))]));
    // Odd trials index just the names to be asked, which is why that list is drawn before the
    // registry is made. Lines with other names still count towards the highest number: with 12
    // Bianchi stored and Rossi Mario asked, the next number is 13 either way.
    IdRegistry registry = trial % 2 == 0 ? indexIdRegistry(bytes) : indexIdRegistry(bytes, asked);
    std::string literal = bytes;
    for (const std::string& name : asked) {
      const auto indexed = internationalNumber(registry, name);
      const auto reread = testing::literalInternationalNumber(literal, name);
      ASSERT_EQ(indexed.number, reread.number) << "trial " << trial;
      ASSERT_EQ(indexed.isNew, reread.isNew) << "trial " << trial;
    }
    ASSERT_EQ(registryWithAddedLines(bytes, registry), literal) << "trial " << trial;
  }
}

}  // namespace
}  // namespace palvio::intrat
