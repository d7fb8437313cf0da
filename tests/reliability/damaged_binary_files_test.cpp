// Every binary file of every sample tournament, damaged every way a copy, a pulled stick or a
// hand edit can damage it: cut at every byte, every single bit flipped, every integer field at
// the edges of its range. The tournament must still load, report, pair and step through its
// rounds within its tables, and take from a cut file exactly the whole records before the cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/data_files.h"
#include "core/records.h"
#include "fixtures/memory_dir.h"
#include "reliability/sample_files.h"
#include "reliability/tournament_probe.h"

namespace palvio::reliability {
namespace {

// One test parameter: a whole sample tournament and the name of the one file in it that gets
// damaged. The sample is held by value, so a case does not depend on the list it was made from.
struct SampleFileCase {
  SampleTournament sample;
  std::string file;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Failure messages then show the title and file instead of a dump of bytes.
void PrintTo(const SampleFileCase& c, std::ostream* out) {
  *out << c.sample.title << ' ' << c.file;
}

// Pairs each sample with each of its own files, so a file added to a sample is damaged too without
// a change here.
std::vector<SampleFileCase> binaryFiles() {
  std::vector<SampleFileCase> cases;
  for (const SampleTournament& sample : sampleTournaments())
    for (const SampleFile& file : sample.files) cases.push_back({sample, file.name});
  return cases;
}

// GoogleTest accepts letters, digits and underscores in a parameter's name, so the rest is
// replaced: "round robin" becomes round_robin and "Turno.001" becomes Turno_001.
std::string identifier(std::string_view text) {
  std::string name(text);
  std::ranges::replace_if(
      name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

// Names must differ within the suite, and file names recur from sample to sample, so the title
// goes in front: swiss_Turno_001.
std::string caseName(const ::testing::TestParamInfo<SampleFileCase>& info) {
  return identifier(info.param.sample.title) + "_" + identifier(info.param.file);
}

int roundFilesOf(const SampleTournament& sample) {
  return static_cast<int>(std::ranges::count_if(
      sample.files, [](const SampleFile& file) { return file.name.starts_with("Turno."); }));
}

// Checks here report a fault as text, and an empty string means that nothing is wrong.
std::string mismatch(const std::string& what, int found, int expected) {
  if (found == expected) return {};
  return what + " is " + std::to_string(found) + ", expected " + std::to_string(expected);
}

// Gives the earliest fault in the list, or an empty string. The arguments are all evaluated before
// the call, so a later one must not rely on an earlier one having passed.
std::string firstOf(std::initializer_list<std::string> faults) {
  for (const std::string& fault : faults)
    if (!fault.empty()) return fault;
  return {};
}

// What a file cut to `length` bytes must load as: the whole records before the cut, and for
// the rest what the tables held before the file was read.
LoadedCheck truncationCheck(const SampleFileCase& c, std::string original, std::size_t length) {
  const int rounds = roundFilesOf(c.sample);
  if (c.file == core::kRosterFile) {
    // The lambda holds its own copy of the bytes, because it is returned and runs after this
    // function's arguments are gone.
    return [=](const core::TournamentState& state) {
      // The length is unsigned, so a cut inside the tournament name is handled first; the
      // subtraction would otherwise wrap round to a huge count.
      const int whole =
          length < core::kTournamentNameSize
              ? 0
              : static_cast<int>((length - core::kTournamentNameSize) / core::kEntrantNameSize);
      // A BYE counts when its whole record lies before the cut; one cut off at the end leaves the
      // field without a BYE mode.
      bool bye = false;
      for (std::size_t i = 0; i < static_cast<std::size_t>(whole); ++i)
        bye |= core::isByeEntry(core::decodeEntrantName(
            original.data() + core::kTournamentNameSize + i * core::kEntrantNameSize));
      // The slot that the cut runs through must be blank, not filled with the part of a name that
      // was still in the file.
      const core::EntrantName& after = state.roster[static_cast<std::size_t>(whole)];
      // Teams are counted by whole groups of four slots, so seven whole slots load as one team.
      return firstOf({mismatch("entrantCount", state.entrantCount,
                               state.teamMode == core::TeamMode::kTeams ? whole / 4 : whole),
                      mismatch("byeMode", core::byePlayerCount(state.byeMode),
                               bye ? (state.teamMode == core::TeamMode::kTeams ? 3 : 1) : 0),
                      after.text == core::blankEntrantName().text
                          ? std::string()
                          : "the slot after the cut is not blank"});
    };
  }
  if (c.file == core::kWithdrawalFile) {
    return [=](const core::TournamentState& state) {
      // Four bytes stand before the first entry and each entry takes four: a cut at 11 gives 11 /
      // 4 - 1 = 1 entry. Below four bytes the formula would give -1, hence the separate 0.
      const int entries = length < 4 ? 0 : static_cast<int>(length / 4) - 1;
      // The stored count is an upper bound as well, so the smaller of it and the entries present
      // is expected.
      return mismatch("withdrawal count", state.withdrawals.count,
                      std::min<int>(core::decodeInt16(original.data()), entries));
    };
  }
  if (c.file == core::kCycleFile) {
    return [=](const core::TournamentState& state) {
      // A word cut in half is not taken: a cut at 5 leaves words 0 and 1 from the file and the
      // fallback for word 2 onwards.
      const std::size_t words = length / 2;
      for (std::size_t i = 0; i < core::kCycleWords; ++i) {
        // Without a file the tables hold cycle 1, begun in round 1; the cycles after it have no
        // first round and stay 0.
        const int fallback = i <= 1 ? 1 : 0;
        const int expected = i < words ? core::decodeInt16(original.data() + 2 * i) : fallback;
        if (state.cycleStarts[i] != expected)
          return mismatch("cycle word " + std::to_string(i), state.cycleStarts[i], expected);
      }
      return mismatch("currentCycle", state.currentCycle, state.cycleStarts[0]);
    };
  }
  // The remaining files are round files. A cut does not change how many of them there are, so
  // lastRound stays the same even for an empty file, and only the last one decides
  // resultsComplete.
  const bool lastRound = c.file == core::roundFileName(rounds);
  return [=](const core::TournamentState& state) {
    std::string fault = mismatch("lastRound", state.lastRound, rounds);
    if (!fault.empty() || !lastRound) return fault;
    // Pairing records follow a header of four bytes; the guard keeps the unsigned subtraction from
    // wrapping for a shorter file.
    const std::size_t whole = length < 4 ? 0 : (length - 4) / core::kPairingRecordSize;
    // A team round starts with one record for each match, entrantCount / 2 of them, and the boards
    // follow. The first board decides, record 1 with two teams; in the other modes it is record 0.
    const std::size_t deciding = state.teamMode == core::TeamMode::kTeams
                                     ? static_cast<std::size_t>(state.entrantCount / 2)
                                     : 0;
    // The round counts as played when the deciding record lies wholly before the cut and its byte
    // 4 is not a dot. A record that is cut is taken as unplayed, whatever the original held.
    const bool played =
        deciding < whole && original[4 + deciding * core::kPairingRecordSize + 4] != '.';
    return mismatch("resultsComplete", state.resultsComplete, played ? 1 : 0);
  };
}

// The sample laid in a fresh directory; the file under test is then replaced at will.
class DamagedBinaryFile : public ::testing::TestWithParam<SampleFileCase> {
 protected:
  void SetUp() override {
    for (const SampleFile& file : GetParam().sample.files) dir.write(file.name, file.bytes);
  }

  // The undamaged bytes come from the parameter, not from the directory, where the file may
  // already hold an earlier damage.
  const std::string& original() const {
    return sampleFile(GetParam().sample, GetParam().file).bytes;
  }

  // Probes the tournament with the file holding `bytes`; a fault is recorded against `what`.
  void probeWith(const std::string& bytes, const std::string& what, const LoadedCheck& check = {}) {
    // The file is replaced whole, so one damage does not add to the one before it.
    dir.write(GetParam().file, bytes);
    std::string fault = probeTournament(files, GetParam().sample.mode, check);
    // Faults are collected instead of failing at once, so a run goes through all its damages and
    // TearDown then reports their number and the first one.
    if (!fault.empty()) faults.push_back(what + ": " + fault);
  }

  void TearDown() override {
    EXPECT_TRUE(faults.empty()) << faults.size() << " damaged files went wrong, the first: "
                                << (faults.empty() ? std::string() : faults.front());
  }

  palvio::testing::MemoryDir dir;
  // Opened on dir, so dir has to be declared before it.
  platform::DataDir files = dir.files();
  std::vector<std::string> faults;
};

TEST_P(DamagedBinaryFile, EveryCutTakesTheWholeRecordsBeforeIt) {
  // The last length is the full size, so the expectations are also tested against the undamaged
  // file; length 0 is an empty one.
  for (std::size_t length = 0; length <= original().size(); ++length)
    probeWith(original().substr(0, length), "cut at " + std::to_string(length),
              truncationCheck(GetParam(), original(), length));
}

TEST_P(DamagedBinaryFile, EverySingleBitFlipStaysWithinTheTables) {
  // No check is passed, because a flipped bit may turn one valid value into another; the probe's
  // own tests are what must hold.
  for (std::size_t byte = 0; byte < original().size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = original();
      flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
      probeWith(flipped, "bit " + std::to_string(bit) + " of byte " + std::to_string(byte));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SampleTournaments, DamagedBinaryFile, ::testing::ValuesIn(binaryFiles()),
                         caseName);

// One 16-bit field of one file, and what the loaded state must show for a value written there
// (nothing beyond the tables' ranges when `loadsAs` is empty).
struct IntegerField {
  std::string_view sample;
  std::string_view file;
  // Where the low byte of the field stands, counted from the start of the file.
  std::size_t offset;
  // The upper edge of the field's range; it is tried together with the values just below and above
  // it.
  int limit;
  std::string_view what;
  std::function<std::string(int value, const core::TournamentState&)> loadsAs;
};

// Any value but 0 means teams, negative ones included: -1 and 2 both load as 1.
std::string teamModeLoadsAs(int value, const core::TournamentState& state) {
  return mismatch("teamMode", static_cast<int>(state.teamMode), value != 0 ? 1 : 0);
}

// A value outside 0 to 2 loads as 1, so 3 and -1 give the same mode as 1.
std::string roundRobinModeLoadsAs(int value, const core::TournamentState& state) {
  return mismatch("roundRobinMode", static_cast<int>(state.roundRobinMode),
                  value >= 0 && value <= 2 ? value : 1);
}

// The Swiss sample's list holds two entries.
std::string withdrawalCountLoadsAs(int value, const core::TournamentState& state) {
  // The count can neither be negative nor exceed the entries in the file: -1 loads as 0 and 32767
  // as 2.
  return mismatch("withdrawal count", state.withdrawals.count, std::clamp(value, 0, 2));
}

// The Swiss sample has begun cycle 1 only.
std::string latestCycleLoadsAs(int value, const core::TournamentState& state) {
  // A latest cycle outside 1 to kMaxCycles falls back to 1, and currentCycle has to follow the
  // corrected value, not the one in the file.
  const int expected = value >= 1 && value <= core::kMaxCycles ? value : 1;
  return firstOf({mismatch("latest cycle", state.cycleStarts[0], expected),
                  mismatch("currentCycle", state.currentCycle, expected)});
}

TEST(DamagedFields, EveryIntegerFieldAtTheEdgesOfItsRange) {
  // Swiss: 6 entrants, 3 rounds; round robin: 4 entrants, 2 rounds; team: 2 teams (8 slots),
  // 2 rounds. Offsets: a round file's records start at 4, its RoundScore block after P records.
  const IntegerField fields[] = {
      {"swiss", "Turno.003", 0, 1, "teamMode of the last round", teamModeLoadsAs},
      {"swiss", "Turno.003", 2, 2, "roundRobinMode of the last round", roundRobinModeLoadsAs},
      {"swiss", "Turno.003", 4, 6, "black of the unplayed round", {}},
      {"swiss", "Turno.003", 26, 6, "white of the unplayed round", {}},
      {"swiss", "Turno.001", 0, 1, "teamMode of an earlier round", {}},
      {"swiss", "Turno.001", 4, 6, "black of a played round", {}},
      {"swiss", "Turno.001", 16, 6, "white of a played round", {}},
      {"swiss", "Turno.001", 34, 2, "points of a RoundScore", {}},
      {"swiss", "Turno.001", 36, 64, "discBalance of a RoundScore", {}},
      {"swiss", "Turno.002", 40, 2, "opponentPoints of a RoundScore", {}},
      {"swiss", "Palvio2.Dat", 0, core::kMaxWithdrawals, "withdrawal count",
       withdrawalCountLoadsAs},
      {"swiss", "Palvio2.Dat", 8, 6, "withdrawn entrant", {}},
      {"swiss", "Palvio2.Dat", 10, 3, "first round missed", {}},
      {"swiss", "Palvio3.Dat", 0, core::kMaxCycles, "latest cycle", latestCycleLoadsAs},
      {"swiss", "Palvio3.Dat", 2, 3, "first round of cycle 1", {}},
      {"round robin", "Palvio3.Dat", 0, core::kMaxCycles, "latest cycle of a round robin", {}},
      {"round robin", "Palvio3.Dat", 2, 2, "first round of a leg", {}},
      {"round robin", "Palvio3.Dat", 4, 2, "first round of the second leg", {}},
      {"round robin", "Turno.002", 2, 2, "leg of the last round", roundRobinModeLoadsAs},
      {"round robin", "Turno.001", 4, 4, "black of the first leg", {}},
      {"team", "Turno.002", 0, 1, "teamMode of a team round", teamModeLoadsAs},
      {"team", "Turno.002", 4, 2, "team of a match", {}},
      {"team", "Turno.002", 14, 8, "player of a board", {}},
      {"team", "Turno.001", 6, 2, "team of a played match", {}},
      {"team", "Turno.001", 44, 2, "match points of a team", {}},
      {"team", "Turno.001", 46, 64, "disc balance of a team", {}},
      {"team", "Palvio3.Dat", 4, 2, "first round of cycle 2", {}},
  };
  // Kept in a variable because the loop holds references into it.
  const std::vector<SampleTournament> samples = sampleTournaments();
  for (const IntegerField& field : fields) {
    const SampleTournament& sample =
        *std::ranges::find(samples, field.sample, &SampleTournament::title);
    const std::string original = sampleFile(sample, field.file).bytes;
    // Both bytes of the field must lie inside the file, as they are overwritten in place below.
    ASSERT_LE(field.offset + 2, original.size()) << field.what;
    palvio::testing::MemoryDir dir;
    for (const SampleFile& file : sample.files) dir.write(file.name, file.bytes);
    platform::DataDir files = dir.files();
    // For a limit of 6 this tries -32768, -1, 0, 5, 6, 7 and 32767: both ends of a 16-bit number,
    // the values around 0 and those around the limit.
    for (int value : {-32768, -1, 0, field.limit - 1, field.limit, field.limit + 1, 32767}) {
      SCOPED_TRACE(::testing::Message() << field.sample << ", " << field.what << " = " << value);
      std::string bytes = original;
      // The low byte comes first: 7 is written as 07 00, -1 as FF FF and -32768 as 00 80.
      bytes[field.offset] = static_cast<char>(value & 0xFF);
      bytes[field.offset + 1] = static_cast<char>((value >> 8) & 0xFF);
      dir.write(field.file, bytes);
      // Stays empty for a field without loadsAs. Wrapping an empty function in the lambda would
      // make the check look present and throw when it is called.
      LoadedCheck check;
      if (field.loadsAs)
        check = [&](const core::TournamentState& state) { return field.loadsAs(value, state); };
      EXPECT_EQ(probeTournament(files, sample.mode, check), "");
    }
  }
}

// The counts that come from a file's length, at the limits of their tables: a roster of 299 to
// 310 slots (at most 300 are taken), withdrawal lists, cycle tables and round files longer than
// their layouts (the bytes past it are never read).
TEST(DamagedFields, FilesLongerThanTheirTables) {
  const auto roster = [](int slots) {
    std::vector<core::EntrantName> names;
    for (int i = 0; i < slots; ++i)
      names.push_back(palvio::testing::typedName("P" + std::to_string(i)));
    return palvio::testing::rosterFile("LIMITI", names);
  };
  // 120 different entrants, all within the roster of 200 used below, so no entry is dropped for
  // naming nobody and the limit of the table alone decides the count.
  std::vector<core::WithdrawalEntry> many;
  for (int i = 0; i < 120; ++i) many.push_back({static_cast<std::int16_t>(i), 1});
  const SampleTournament swiss = swissSample();
  // Bytes of FF read as -1 in any 16-bit field, so a read beyond the layout would bring in values
  // no table should hold.
  const std::string garbage(64 * 1024, '\xFF');
  struct Case {
    std::string what;
    std::vector<SampleFile> files;
    int entrantCount;
    int withdrawals;
  };
  // 299 and 300 slots must load in full, while 301 and 310 stop at 300. The four bytes of "PART"
  // are less than a record and must not count as another slot.
  const std::vector<Case> cases = {
      {"299 slots", {{"Palvio1.Dat", roster(299)}}, 299, 0},
      {"300 slots", {{"Palvio1.Dat", roster(300)}}, 300, 0},
      {"301 slots", {{"Palvio1.Dat", roster(301)}}, 300, 0},
      {"310 slots and a part", {{"Palvio1.Dat", roster(310) + "PART"}}, 300, 0},
      {"120 withdrawals",
       {{"Palvio1.Dat", roster(200)}, {"Palvio2.Dat", palvio::testing::withdrawalFile(120, many)}},
       200,
       core::kMaxWithdrawals},
      {"cycle table and rounds with 64 KiB more",
       {{"Palvio1.Dat", sampleFile(swiss, "Palvio1.Dat").bytes},
        {"Palvio2.Dat", sampleFile(swiss, "Palvio2.Dat").bytes},
        {"Palvio3.Dat", sampleFile(swiss, "Palvio3.Dat").bytes + garbage},
        {"Turno.001", sampleFile(swiss, "Turno.001").bytes + garbage},
        {"Turno.002", sampleFile(swiss, "Turno.002").bytes + garbage}},
       6,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    palvio::testing::MemoryDir dir;
    for (const SampleFile& file : c.files) dir.write(file.name, file.bytes);
    platform::DataDir files = dir.files();
    EXPECT_EQ(probeTournament(
                  files, {},
                  [&](const core::TournamentState& state) {
                    // Both counts are compared in each case, so a roster cut to its limit must not
                    // disturb the withdrawals, nor the other way round.
                    return firstOf(
                        {mismatch("entrantCount", state.entrantCount, c.entrantCount),
                         mismatch("withdrawal count", state.withdrawals.count, c.withdrawals)});
                  }),
              "");
  }
}

}  // namespace
}  // namespace palvio::reliability
