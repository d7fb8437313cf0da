/*
 * Feeds the same report and database through the rating run twice, each time in a directory of its
 * own, and compares everything the two runs leave behind. The inputs come either from a random
 * generator with a fixed seed or from hand-built tables of malformed reports and databases. A
 * single checking function takes both kinds, so the equality of the two searches and the survival
 * of the old database are tested for each input alike. One generator is shared by a test and the
 * field it draws from, so adding, removing or moving a draw changes all the inputs after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rating/literal_search.h"
#include "rating/rating_fixture.h"
#include "session/rating_run.h"

// Whole runs, with the fast searches and with the literal ones, on the same directories:
// both must print the same and leave the same files, byte for byte; and whatever the input,
// the run ends, and the previous database survives as Palvio.DBA or Palvio.DBK.

namespace palvio::rating {
namespace {

using testing::rosterName;

// A constant answer, so that the two runs under comparison cannot differ through the memory they
// are told of.
class FixedMemory final : public platform::MemoryInfo {
 public:
  std::uint64_t largestFreeBlock() override { return 524288; }
};

// All that is compared between two runs. The files are keyed by name, so a file left behind by
// only one of the runs is a mismatch just as different bytes are.
struct Outcome {
  int status;
  std::string output;
  std::map<std::string, std::string> files;
};

// The date is the console's whole input and is the same for both searches. A database of nullopt
// is passed on to writeInputs as it is, distinct from a database with no bytes.
Outcome runOn(const std::string& report, const std::optional<std::string>& database,
              const SearchMethods& methods, const std::string& date = "01021999") {
  testing::RatingDir rig;
  rig.writeInputs(report, database);
  platform::StringConsole console(date);
  FixedMemory memory;
  // The run happens inside this initializer; output and files start empty and are filled from what
  // it left.
  Outcome outcome{session::runRatingCalculation(console, rig.files, memory, methods), {}, {}};
  console.finishCounter();
  outcome.output = console.output();
  // The directory is listed in no particular order; the map sorts the names, so order cannot cause
  // a difference.
  for (const auto& entry : std::filesystem::directory_iterator(rig.dir.path())) {
    const std::string name = entry.path().filename().string();
    outcome.files[name] = rig.dir.read(name);
  }
  return outcome;
}

// The ASSERT lines leave only this function, so a caller's loop goes on to its next input after a
// mismatch. The context is what tells the failing input apart.
void expectSameRunAndNothingLost(const std::string& report,
                                 const std::optional<std::string>& database,
                                 const std::string& context) {
  const Outcome fast = runOn(report, database, SearchMethods{});
  const Outcome literal = runOn(report, database, testing::literalSearchMethods());
  ASSERT_EQ(fast.status, literal.status) << context;
  ASSERT_EQ(fast.output, literal.output) << context;
  ASSERT_EQ(fast.files, literal.files) << context;
  EXPECT_TRUE(fast.status == 0 || fast.status == 1) << context;
  if (!database) return;
  // Checking the fast run is enough, since its files were just found equal to the literal run's.
  // The backup may be absent, so it is counted before at(), which throws on a missing name.
  const bool kept = fast.files.at("Palvio.DBA") == *database ||
                    (fast.files.count("Palvio.DBK") && fast.files.at("Palvio.DBK") == *database);
  EXPECT_TRUE(kept) << context;
}

// A random tournament against a random database: keys repeated in other cases, letters S and
// P, players with no games, newcomers who meet only each other, draws, big margins.
struct RandomField {
  // A reference, not a copy: the test's own draws and the field's advance the same sequence.
  std::mt19937& random;

  // Gives 0 to n - 1; n must be above zero, as the remainder by zero is undefined.
  int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

  // Eleven names, the first two differing only in case; callers draw with below(11), so each can
  // come up. The escape in the sixth ends at the l, which is no hex digit.
  std::string key(int i) {
    static const std::vector<std::string> names{"Rossi",
                                                "ROSSI",
                                                "Bianchi Luca",
                                                "Verdi",
                                                "Neri",
                                                "\x90lise",
                                                "Gialli",
                                                "Blu Mare",
                                                "Marroni",
                                                "Viola",
                                                "Grigi Anna Maria Teresa"};
    return names[static_cast<std::size_t>(i) % names.size()];
  }

  // Empty one time in six, otherwise from 01/01/1994 to 01/09/1999; the month stays one digit, so
  // the fixed 0 before it always makes two.
  std::string date() {
    if (below(6) == 0) return "";
    return "01/0" + std::to_string(1 + below(9)) + "/" + std::to_string(1994 + below(6));
  }

  std::pair<std::string, std::string> make() {
    const int players = 1 + below(9);
    const std::string letters = "IIABCMSPAB";
    std::vector<testing::ReportBlock> blocks;
    std::vector<std::string> entries;
    for (int i = 0; i < players; ++i) {
      // Drawn with repetition, so two players of one report can share a key; the T and index
      // passed with it still differ.
      const std::string k = key(below(11));
      const char letter = letters[static_cast<std::size_t>(below(10))];
      // About one player in three gets a blank letter and no database line of his own.
      const bool known = below(3) != 0;
      blocks.push_back({rosterName(k, known ? letter : ' ', "T" + std::to_string(i)), {}});
      if (known)
        entries.push_back(testing::databaseLine(k, letter, "", below(2200) - 100, below(40),
                                                testing::change(below(50) - 25), date()));
    }
    // Up to five entries beyond those of the players, their keys carrying a number at the end.
    for (int extra = below(6); extra > 0; --extra)
      entries.push_back(testing::databaseLine(key(below(11)) + " " + std::to_string(extra),
                                              letters[static_cast<std::size_t>(below(10))], "",
                                              below(2000), below(60), testing::kNoChange, date()));
    const int games = below(3 * players + 1);
    // With one player there is no opponent, and below(players - 1) would be asked for below(0).
    for (int g = 0; g < games && players > 1; ++g) {
      const int a = below(players);
      // The step from a is 1 to players - 1, so b is never a: with 4 players, a = 3 and a draw of
      // 2, b is 6 % 4 = 2.
      const int b = (a + 1 + below(players - 1)) % players;
      // A draw at least one time in five, otherwise -64 to 64.
      const int diff = below(5) == 0 ? 0 : below(129) - 64;
      // Each game goes into both blocks with opposite signs, so the report agrees with itself.
      blocks[static_cast<std::size_t>(a)].games.push_back(
          {blocks[static_cast<std::size_t>(b)].name, diff});
      blocks[static_cast<std::size_t>(b)].games.push_back(
          {blocks[static_cast<std::size_t>(a)].name, -diff});
    }
    std::string database = testing::databaseFile("Torneo di Prova", entries);
    // One report in eight bears the same tournament name as the database's header.
    return {testing::ratingReport(below(8) == 0 ? "Torneo di Prova" : "Torneo di Ravenna", blocks),
            database};
  }
};

TEST(RunOracle, RandomTournamentsGiveTheSameBytes) {
  std::mt19937 random(42);
  RandomField field{random};
  for (int round = 0; round < 150; ++round) {
    const auto [report, database] = field.make();
    // About one round in seven runs with no database, though make() has built one.
    expectSameRunAndNothingLost(
        report, random() % 7 == 0 ? std::nullopt : std::optional<std::string>(database),
        "round " + std::to_string(round));
  }
}

// Any byte value can occur, zero bytes and line ends included.
std::string randomBytes(std::mt19937& random, std::size_t size) {
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() % 256);
  return bytes;
}

// Each bad report meets a good database, then a good report meets each bad database.
TEST(RunOracle, BadInputEndsCleanlyAndLosesNothing) {
  std::mt19937 random(3);
  const std::string name = rosterName("Rossi", 'A');
  const std::string other = rosterName("Bianchi", 'B');
  const std::string sep = testing::kSeparator;
  const std::string sane =
      testing::ratingReport("Torneo", {{name, {{other, 4}}}, {other, {{name, -4}}}});
  const std::string database = testing::databaseFile(
      "Vecchio",
      {testing::databaseLine("Rossi", 'A', "", 1000, 30, testing::kNoChange, "01/01/1998"),
       testing::databaseLine("Bianchi", 'B', "", 800, 30, testing::kNoChange, "01/01/1998")});

  // 320 blocks with names of their own, all against one opponent who has no block; the remainder
  // keeps differences within 0 to 63, so block 319 gets +63.
  std::string manyBlocks = "Torneo\r\n";
  for (int i = 0; i < 320; ++i)
    manyBlocks += sep + "\r\n" + rosterName("P" + std::to_string(i)) + "\r\n" + sep + "\r\n   " +
                  name + " : +" + std::to_string(i % 64) + "\r\n" + sep + "\r\n";
  // One block with 75 games, from -0 to -74, then a second player's block whose last separator has
  // no line end.
  std::string manyGames = "Torneo\r\n" + sep + "\r\n" + name + "\r\n" + sep + "\r\n";
  for (int i = 0; i < 75; ++i) manyGames += "   " + other + " : -" + std::to_string(i) + "\r\n";
  manyGames +=
      sep + "\r\n" + sep + "\r\n" + other + "\r\n" + sep + "\r\n   " + name + " : +3\r\n" + sep;

  const std::vector<std::pair<std::string, std::string>> reports{
      {"long lines", "Torneo" + std::string(5000, 'T') + "\r\n" + sep + "\r\n" +
                         std::string(4000, 'N') + "\r\n" + sep + "\r\n   " + other +
                         std::string(3000, ' ') + " : +9\r\n" + sep + "\r\n"},
      {"no separators", "Torneo\r\n" + name + "\r\n   " + other + " : +4\r\n"},
      {"separators only", "Torneo\r\n" + sep + "\r\n" + sep + "\r\n" + sep + "\r\n   " + other +
                              " : +4\r\n" + sep + "\r\n" + sep + "\r\n"},
      {"separator inside names",
       "Torneo\r\n" + sep + "\r\n" + sep + name + "\r\n   " + other + " : +4\r\n"},
      {"more than 300 blocks", manyBlocks},
      {"more than 50 games", manyGames},
      {"differences not numbers", "Torneo\r\n" + sep + "\r\n" + name + "\r\n" + sep + "\r\n   " +
                                      other + " : xx\r\n   " + other + " : +\r\n   " + other +
                                      " : 99999\r\n   " + other + " :-32768\r\n" + sep + "\r\n"},
      {"binary", randomBytes(random, 3000)},
      {"binary with separators", sep + "\r\n" + randomBytes(random, 400) + "\r\n" + sep + "\r\n" +
                                     randomBytes(random, 400) + "\r\n" + sep},
      {"empty", ""},
  };
  for (const auto& [what, report] : reports) expectSameRunAndNothingLost(report, database, what);

  const std::vector<std::pair<std::string, std::string>> databases{
      {"no header",
       testing::databaseLine("Rossi", 'A', "", 1000, 30, testing::kNoChange, "01/01/1998") +
           "\r\n" + testing::databaseLine("Bianchi", 'B', "", 800, 30, testing::kNoChange, "") +
           "\r\n"},
      {"garbage lines", "Ultimo Torneo : X\r\n\r\n" + randomBytes(random, 2000) + "\r\n" +
                            std::string(300, '9') + "\r\nRossi\r\n"},
      {"ratings beyond 16 bits",
       "Ultimo Torneo : X\r\n\r\n" + rosterName("Rossi", 'A').substr(0, 28) + "  99999  70000\r\n" +
           rosterName("Bianchi", 'B').substr(0, 28) + " -70000 -99999   +99999   99/99/99999\r\n"},
      {"binary", randomBytes(random, 5000)},
      {"empty", ""},
  };
  // Here the damaged database is itself the one that must survive byte for byte.
  for (const auto& [what, bytes] : databases) expectSameRunAndNothingLost(sane, bytes, what);
}

}  // namespace
}  // namespace palvio::rating
