#include "rating/lookup_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rating/literal_search.h"

namespace palvio::rating {
namespace {

std::optional<std::string> copied(std::optional<std::string_view> line) {
  if (!line) return std::nullopt;
  return std::string(*line);
}

// Two lines of one key in two cases (the first counts), a line shorter than the key, a TAB,
// a last line without its end, and a header whose key is a player's too.
const std::string kDatabase =
    "Ultimo Torneo : Rossi Mario e altri\r\n\r\n"
    "Rossi Mario           A FORL  1000    20    +12    01/05/1998\r\n"
    "ROSSI MARIO           B        900    31     -4    01/05/1997\r\n"
    "Bianchi\r\n"
    "Verdi\tLuca            C        700    18     +1    01/05/1998\r\n"
    "Ultimo Torneo : Rossi A        650    16     +2    01/05/1998\r\n"
    "Neri Paolo            M       1500    80     +9    01/05/1998";

const std::vector<std::string> kKeys{
    "Rossi Mario           ", "rossi mario           ",
    "Bianchi               ", "Verdi Luca            ",
    "Neri Paolo            ", "Assente               ",
    "Ultimo Torneo : Rossi ", "Rossi",
};

// The index answers every search as reading the file from its start does, whether it was told
// the keys to come or not, and whichever keys it was told: the searches for a key it did not
// expect are answered from the whole file.
TEST(IndexedLookupFile, AnswersAsTheLiteralReadingWhicheverKeysItExpects) {
  const std::vector<std::vector<std::string>> expectations{
      {}, kKeys, {"Rossi Mario           "}, {"Nessuno               "}, {"Neri"}};
  for (const bool hasHeader : {true, false}) {
    for (std::size_t e = 0; e <= expectations.size(); ++e) {
      SCOPED_TRACE(::testing::Message() << "header " << hasHeader << ", expectation " << e);
      testing::LiteralLookupFile literal(kDatabase, hasHeader);
      const std::unique_ptr<LookupFile> indexed = indexedLookupFile(kDatabase, hasHeader);
      if (e < expectations.size()) indexed->expectKeys(expectations[e]);
      for (const std::string& key : kKeys) {
        EXPECT_EQ(copied(indexed->playerLine(key)), copied(literal.playerLine(key))) << key;
        EXPECT_EQ(copied(indexed->ratingLine(key)), copied(literal.ratingLine(key))) << key;
      }
    }
  }
}

}  // namespace
}  // namespace palvio::rating
