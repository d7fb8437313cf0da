// The published pages against the program's own reading of the same files: every standings
// line of every round as loading and round navigation compute it, every game of every round
// file, the CSV files, the same bytes on every build, and nothing but web/ ever written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "core/round_file.h"
#include "core/slot_text.h"
#include "core/withdrawals.h"
#include "html_table.h"
#include "platform/cp437.h"
#include "session/load_tournament.h"
#include "site_fixture.h"

namespace palvio::testing {
namespace {

using core::isWithdrawnBy;

// The BYE slot is recognised before its text is read and always reads "BYE". Other names lose
// their trailing blanks and only then become UTF-8, the form in which the pages are compared.
std::string nameOf(const core::EntrantName& slot) {
  if (core::isByeEntry(slot)) return "BYE";
  std::string_view text = core::slotText(slot);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return platform::cp437ToUtf8(text);
}

// Pads with zeros to at least three digits, as page names want: 7 gives "007", 120 stays "120".
std::string threeDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// Zero counts as positive, so a level balance is "+0"; a negative number brings its own minus sign
// from to_string.
std::string signedText(int n) {
  return (n >= 0 ? "+" : "") + std::to_string(n);
}

// A dot in the first place marks a score not yet entered and gives an empty text. Otherwise the
// two digits are read as a number, which drops a leading zero: "07" gives 0 * 10 + 7, so "7".
std::string discs(const std::array<char, 3>& field) {
  return field[0] == '.' ? "" : std::to_string((field[0] - '0') * 10 + (field[1] - '0'));
}

// Maps each regular file below the folder to its bytes. The keys are relative paths such as
// "web/index.html", so the maps of two different directories can be compared directly; a folder
// without files leaves no trace in the map.
std::map<std::string, std::string> filesIn(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::FILE* f = std::fopen(entry.path().c_str(), "rb");
    std::string bytes;
    char buffer[4096];
    // The last read is usually shorter than the buffer, so just the n bytes received are appended;
    // a read of 0 ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    contents[std::filesystem::relative(entry.path(), folder).string()] = bytes;
  }
  return contents;
}

// The parameter picks one of three tournaments, and each test plays its own through make, so what
// one test publishes or steps through cannot reach another.
class SiteData : public ::testing::TestWithParam<int> {
 protected:
  static std::unique_ptr<PublishedTournament> make(int which) {
    switch (which) {
      case 0:
        return std::make_unique<PublishedTournament>("swiss", swissWithByeAndWithdrawal());
      case 1:
        return std::make_unique<PublishedTournament>("roundrobin", roundRobinTwoLegs());
      default:
        return std::make_unique<PublishedTournament>("teams", teamSwiss());
    }
  }
};

// Every standings page holds the ranking that loading and "Turno precedente" give for its
// round: position, name, and every tie-break the standings screen shows, in its order.
TEST_P(SiteData, StandingsOfEveryRoundAreThoseOfTheProgram) {
  auto t = make(GetParam());
  ASSERT_TRUE(t->publish());
  auto state = std::make_unique<core::TournamentState>();
  // The two modes are copied from the played tournament before loading; readTournament in the last
  // test is likewise told them by its caller.
  state->teamMode = t->state->teamMode;
  state->roundRobinMode = t->state->roundRobinMode;
  session::loadTournament(*state, t->files);
  // A tournament whose last round is paired but has no results has no standings for that round, so
  // the comparison starts one round earlier.
  if (state->resultsComplete == 0) session::stepToPreviousRound(*state);
  int checkedRounds = 0;
  // Walks backwards from the last complete round and stops when currentRound falls below 1.
  for (; state->currentRound >= 1; session::stepToPreviousRound(*state)) {
    const int round = state->currentRound;
    const auto rows =
        tableRows(t->page("classifica-" + threeDigits(round) + ".html"), "classifica");
    const int n = state->entrantCount;
    // For an odd field n includes the BYE, which has a standings line too. The assertion also
    // keeps the indexing of rows below within range.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(n)) << t->label << " round " << round;
    for (int p = 0; p < n; ++p) {
      const core::StandingsEntry& entry = state->ranking[static_cast<std::size_t>(p)];
      // A team takes four roster slots, its name and then its three players, so team 2 has its
      // name in slot 8. An individual's index is the slot itself.
      const int slot =
          state->teamMode == core::TeamMode::kTeams ? 4 * entry.entrant : entry.entrant;
      std::vector<std::string> expected{std::to_string(p + 1),
                                        nameOf(state->roster[static_cast<std::size_t>(slot)]),
                                        std::to_string(entry.points)};
      if (state->roundRobinMode != core::RoundRobinMode::kSwiss)
        expected.push_back(std::to_string(entry.sonnebornBerger));
      expected.push_back(std::to_string(entry.buchholz));
      expected.push_back(std::to_string(entry.lowestOpponentPoints));
      expected.push_back(signedText(entry.discBalance));
      std::vector<std::string> shown = rows[static_cast<std::size_t>(p)];
      const std::string withdrawnMark = " (ritirato)";
      // The mark is the page's addition and not part of the roster name, so it is cut from this
      // copy of the row before comparing.
      if (shown[1].ends_with(withdrawnMark))
        shown[1].resize(shown[1].size() - withdrawnMark.size());
      EXPECT_EQ(shown, expected) << t->label << " round " << round << " line " << p + 1;
    }
    ++checkedRounds;
  }
  // Guards against a pass in which the loop above compared few rounds or none.
  EXPECT_GE(checkedRounds, 3);
  // The latest standings and classifica.csv are the last complete round's.
  session::loadTournament(*state, t->files);
  // The loop left the state before round 1, so it was loaded afresh and is again brought to the
  // last complete round.
  if (state->resultsComplete == 0) session::stepToPreviousRound(*state);
  const int last = state->currentRound;
  EXPECT_EQ(t->page("classifica.html"), t->page("classifica-" + threeDigits(last) + ".html"));
  const auto csv = csvRecords(t->page("classifica.csv"));
  // One record more than the entrants, for the header; CSV record 1 therefore pairs with page row
  // 0.
  ASSERT_EQ(csv.size(), static_cast<std::size_t>(state->entrantCount) + 1);
  EXPECT_EQ(csv[0][0], "Turno");
  const auto rows = tableRows(t->page("classifica.html"), "classifica");
  const bool teams = state->teamMode == core::TeamMode::kTeams;
  for (std::size_t line = 1; line < csv.size(); ++line) {
    // The page's line, with the name's category and tag (none here) beside it, and whether
    // the entrant is withdrawn.
    std::vector<std::string> expected = rows[line - 1];
    // This refers into expected, and the inserts below may move its elements. The mark must be
    // looked for and cut off through it before they run; 11 is the length of " (ritirato)".
    std::string& name = expected[1];
    const bool withdrawn = name.ends_with(" (ritirato)");
    if (withdrawn) name.resize(name.size() - 11);
    expected.insert(expected.begin(), std::to_string(last));
    // With the round now in front, the name is at index 2, so the two empty fields go in at index
    // 3. Team lines have no such fields.
    if (!teams) expected.insert(expected.begin() + 3, {"", ""});
    expected.push_back(withdrawn ? "sì" : "no");
    EXPECT_EQ(csv[line], expected) << t->label << " line " << line;
  }
}

// Every record of every round file is on its round's page and in partite.csv.
TEST_P(SiteData, EveryGameOfEveryRoundFile) {
  auto t = make(GetParam());
  ASSERT_TRUE(t->publish());
  const core::TournamentState& s = *t->state;
  const int n = s.entrantCount;
  const bool teams = s.teamMode == core::TeamMode::kTeams;
  auto name = [&](int slot) { return nameOf(s.roster[static_cast<std::size_t>(slot)]); };
  const auto csv = csvRecords(t->page("partite.csv"));
  // Starts past the header and runs on across all rounds, so the CSV must list games in the same
  // order as the round files.
  std::size_t csvLine = 1;
  for (int round = 1; round <= s.lastRound; ++round) {
    const auto bytes = t->files.readFile(core::roundFileName(round));
    ASSERT_TRUE(bytes);
    const auto contents = core::parseRoundFile(*bytes, core::roundRecordCount(n, s.teamMode), n);
    const auto rows = tableRows(t->page("turno-" + threeDigits(round) + ".html"), "turno");
    const std::size_t matches = static_cast<std::size_t>(n / 2);
    // A team match fills four rows, its own and one for each of three boards; an individual game
    // fills one.
    ASSERT_EQ(rows.size(), teams ? 4 * matches : matches) << t->label << " round " << round;
    std::size_t row = 0;
    for (std::size_t m = 0; m < matches; ++m) {
      const core::PairingRecord& game = contents.records[m];
      auto score = [](const core::PairingRecord& r) {
        return r.blackDiscs[0] == '.' ? std::string("-")
                                      : discs(r.blackDiscs) + " - " + discs(r.whiteDiscs);
      };
      if (!teams) {
        // The BYE is itself in the withdrawal list, from round 0, yet its name is expected without
        // the mark.
        auto shownName = [&](int entrant) {
          return name(entrant) +
                 (isWithdrawnBy(s.withdrawals, entrant, round) &&
                          !core::isByeEntry(s.roster[static_cast<std::size_t>(entrant)])
                      ? " (ritirato)"
                      : "");
        };
        EXPECT_EQ(rows[row++],
                  (std::vector<std::string>{std::to_string(m + 1), shownName(game.black),
                                            shownName(game.white), score(game)}));
        // The CSV takes the plain names, without the withdrawal mark, each followed by two empty
        // fields. A game without a score leaves both disc fields empty, where the page shows "-".
        EXPECT_EQ(csv[csvLine++],
                  (std::vector<std::string>{std::to_string(round), std::to_string(m + 1),
                                            name(game.black), "", "", name(game.white), "", "",
                                            discs(game.blackDiscs), discs(game.whiteDiscs)}));
        continue;
      }
      // In a match record black and white are team indices. The match result comes from the points
      // in the file's score block, not from the record's discs.
      const auto& a = contents.scores[static_cast<std::size_t>(game.black)];
      const auto& b = contents.scores[static_cast<std::size_t>(game.white)];
      EXPECT_EQ(rows[row++],
                (std::vector<std::string>{
                    "Incontro " + std::to_string(m + 1), name(4 * game.black), name(4 * game.white),
                    std::to_string(a.points) + " - " + std::to_string(b.points)}));
      // Both teams' pages show the match's boards under it.
      const auto teamA =
          tableRows(t->page("squadra-" + threeDigits(game.black + 1) + ".html"), "partite");
      const auto teamB =
          tableRows(t->page("squadra-" + threeDigits(game.white + 1) + ".html"), "partite");
      for (std::size_t board = 0; board < 3; ++board) {
        // The match records come first, then three board records per match. With 6 teams there are
        // 3 matches, so board index 2 of match index 1 is record 3 + 3 + 2 = 8. Here black and
        // white are roster slots already, hence no factor of 4.
        const core::PairingRecord& r = contents.records[matches + 3 * m + board];
        EXPECT_EQ(rows[row++], (std::vector<std::string>{"Scacchiera " + std::to_string(board + 1),
                                                         name(r.black), name(r.white), score(r)}));
        // The first cell, where a match row has its round, is empty for a board. Both teams' pages
        // must carry the identical line, black's player first.
        const std::vector<std::string> boardLine{"",
                                                 "Scacchiera " + std::to_string(board + 1) + ": " +
                                                     name(r.black) + " - " + name(r.white),
                                                 score(r), ""};
        EXPECT_NE(std::find(teamA.begin(), teamA.end(), boardLine), teamA.end()) << round;
        EXPECT_NE(std::find(teamB.begin(), teamB.end(), boardLine), teamB.end()) << round;
        EXPECT_EQ(csv[csvLine++],
                  (std::vector<std::string>{
                      std::to_string(round), std::to_string(m + 1), name(4 * game.black),
                      name(4 * game.white), std::to_string(board + 1), name(r.black), "", "",
                      name(r.white), "", "", discs(r.blackDiscs), discs(r.whiteDiscs)}));
      }
    }
  }
  // Every CSV record must have been matched by a game, so surplus lines at the end fail here.
  EXPECT_EQ(csvLine, csv.size());
}

// Building twice gives the same bytes, and a second build leaves the tournament's files as
// they were: the site is a function of them and writes only inside web/.
TEST_P(SiteData, SameBytesEveryTimeAndOnlyWebWritten) {
  auto t = make(GetParam());
  ASSERT_TRUE(t->publish());
  // The snapshot covers the tournament's files and web/ together, so one comparison checks both
  // the repeated bytes and the untouched files.
  const auto before = filesIn(t->dir.path());
  ASSERT_TRUE(t->publish());
  EXPECT_EQ(filesIn(t->dir.path()), before);
  // Another directory with the same files gives the same site.
  TempDir copy;
  // The site is left out of the copy, so the final comparison can succeed only if web/ is built
  // anew from the tournament's files.
  for (const auto& [name, bytes] : before)
    if (!name.starts_with("web/")) copy.write(name, bytes);
  platform::DataDir copyFiles(copy.path());
  auto site = platform::subdirectory(copyFiles, session::kSiteFolder, true);
  // The check of site comes first, so it is not dereferenced when the folder could not be had.
  ASSERT_TRUE(site && session::publishSite(core::readTournament(copyFiles, t->state->teamMode,
                                                                t->state->roundRobinMode),
                                           *site));
  EXPECT_EQ(filesIn(copy.path()), before);
}

// The values and names here must keep step with the cases in make: a value other than 0 or 1 plays
// the team tournament. GoogleTest requires the names to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Tournaments, SiteData, ::testing::Values(0, 1, 2), [](const auto& info) {
  return std::string(info.param == 0   ? "SwissByeWithdrawal"
                     : info.param == 1 ? "RoundRobinTwoLegs"
                                       : "TeamSwiss");
});

}  // namespace
}  // namespace palvio::testing
