#include "reports/rating_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <tuple>

#include "core/round_file.h"
#include "fixtures/file_faults.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tournament_value.h"
#include "platform/files.h"
#include "reports/report_lines.h"
#include "reports/tournament_fixture.h"

namespace palvio::reports {
namespace {

using testing::cell;
using testing::crlfLines;
using testing::game;
using testing::makeTournament;
using testing::typedName;
using testing::writeRound;

const std::string kSeparator(43, '-');

std::string block(const std::string& name, const std::vector<std::string>& games) {
  std::string out = kSeparator + "\r\n" + name + "\r\n" + kSeparator + "\r\n";
  for (const auto& line : games) out += line + "\r\n";
  return out + kSeparator + "\r\n\r\n\r\n";
}

std::string gameLine(std::string_view opponent, std::string_view difference) {
  return "   " + cell(opponent, 29) + " : " + std::string(difference);
}

struct Block {
  std::string name;
  std::vector<std::string> games;
};

// The blocks after the count line, read by their separators as the rating run reads them.
std::vector<Block> blocks(const std::string& report) {
  const auto lines = crlfLines(report);
  std::vector<Block> found;
  std::size_t i = 4;
  while (i + 2 < lines.size() && lines[i] == kSeparator && lines[i + 2] == kSeparator) {
    Block next{lines[i + 1], {}};
    // The step of 3 passes the opening separator, the name and the second separator. A player
    // without games has the closing separator right there, and the list stays empty.
    for (i += 3; i < lines.size() && lines[i] != kSeparator; ++i) next.games.push_back(lines[i]);
    found.push_back(next);
    i += 3;  // the closing separator and the two empty lines
  }
  return found;
}

std::vector<std::string> blockNames(const std::string& report) {
  std::vector<std::string> names;
  for (const auto& b : blocks(report)) names.push_back(b.name);
  return names;
}

// The game lines of the block whose name line starts with `name`.
std::vector<std::string> blockGames(const std::string& report, std::string_view name) {
  // The first block that matches wins, so callers pass a prefix only one player has, such as "C "
  // with its space.
  for (const auto& b : blocks(report))
    if (b.name.starts_with(name)) return b.games;
  // Records a failure without stopping the test, so a missing block is not mistaken for a block
  // with no games.
  ADD_FAILURE() << "no block for " << name;
  return {};
}

class RatingReportTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  platform::DataDir files{dir.path()};
};

// Draws, a loss and its mirror, an unentered game, BYE games, a player with no counted game, a
// database name (its category letter and tag after the 22 characters of the name) and a
// 29-character typed name, which an older version let through and which is cut at its last
// word within 22 characters, so that its 23rd is never read as a category: byte for byte.
TEST_F(RatingReportTest, IndividualEventByteForByte) {
  const std::string database = "Verdi Giuseppe AntonioA ROMA ";
  auto state = makeTournament(
      "Torneo di Prova",
      {typedName("Rossi Mario"), typedName("Bianchi Luca"), testing::databaseName(database),
       typedName("Neri Anna"), typedName("Gialli Paolo Alessandro Marco"), core::byeEntrantName()});
  state->currentRound = 2;
  writeRound(dir, 1, *state,
             {game(0, 1, "32", "32"), game(2, 4, "40", "24"), game(3, 5, "40", "00")});
  writeRound(dir, 2, *state, {game(1, 2, "20", "44"), game(4, 0), game(5, 3, "00", "40")});

  const std::string expected =
      cell("Torneo di Prova", 69) + "\r\n\r\nNumero Partecipanti : 5\r\n\r\n" +
      block(cell("Rossi Mario", 30),
            {gameLine("Bianchi Luca", "+0"), gameLine("Gialli Paolo", "+0")}) +
      block(cell("Bianchi Luca", 30), {gameLine("Rossi Mario", "+0"), gameLine(database, "-24")}) +
      block(database, {gameLine("Gialli Paolo", "+16"), gameLine("Bianchi Luca", "+24")}) +
      block(cell("Neri Anna", 30), {}) +
      block(cell("Gialli Paolo", 30), {gameLine(database, "-16"), gameLine("Rossi Mario", "+0")});
  EXPECT_EQ(buildRatingReport(testing::roundsRead(*state, files)), expected);
  // A block without games is four lines and the two empty ones.
  EXPECT_NE(expected.find(kSeparator + "\r\n" + cell("Neri Anna", 30) + "\r\n" + kSeparator +
                          "\r\n" + kSeparator + "\r\n\r\n\r\n"),
            std::string::npos);
}

// Withdrawn from round 4: the player's own block and the opponents' blocks keep rounds 1-3 only.
TEST_F(RatingReportTest, WithdrawnPlayerCountsUntilTheRoundBefore) {
  auto state = makeTournament("T", {typedName("A"), typedName("B"), typedName("C"), typedName("D"),
                                    typedName("E"), core::byeEntrantName()});
  state->withdrawals.count = 2;
  state->withdrawals.entries[0] = {5, 0};
  state->withdrawals.entries[1] = {2, 4};
  state->currentRound = 5;
  for (int round = 1; round <= 5; ++round) {
    const std::string own = std::to_string(30 + round), other = std::to_string(30 - round);
    writeRound(dir, round, *state,
               {game(0, 1, "40", "24"), game(2, 3, own, other), game(4, 5, "40", "00")});
  }
  const auto report = buildRatingReport(testing::roundsRead(*state, files));
  EXPECT_EQ(
      blockGames(report, "C "),
      (std::vector<std::string>{gameLine("D", "+2"), gameLine("D", "+4"), gameLine("D", "+6")}));
  EXPECT_EQ(
      blockGames(report, "D "),
      (std::vector<std::string>{gameLine("C", "-2"), gameLine("C", "-4"), gameLine("C", "-6")}));
  EXPECT_EQ(blockGames(report, "A ").size(), 5u);
  EXPECT_TRUE(blockGames(report, "E ").empty());
}

// A game not played is rated for nobody; a player who came back is rated again from his return.
TEST_F(RatingReportTest, NoGameNotPlayedAndNoRoundMissed) {
  auto state =
      makeTournament("T", {typedName("A"), typedName("B"), typedName("C"), typedName("D")});
  state->withdrawals.count = 1;
  state->withdrawals.entries[0] = {2, 2};
  state->withdrawals.terms[0] = {4, 0};  // C out of rounds 2 and 3
  state->currentRound = 4;
  writeRound(dir, 1, *state, {game(0, 1, "40", "24"), game(2, 3, "33", "31")});
  writeRound(dir, 2, *state, {game(0, 3, "FV", "FP"), game(1, 2, "FV", "FP")});
  writeRound(dir, 3, *state, {game(0, 1, "FP", "FP"), game(3, 2, "40", "24")});
  writeRound(dir, 4, *state, {game(2, 0, "34", "30"), game(1, 3, "FP", "FV")});
  const auto report = buildRatingReport(testing::roundsRead(*state, files));
  EXPECT_EQ(blockGames(report, "A "),
            (std::vector<std::string>{gameLine("B", "+16"), gameLine("C", "-4")}));
  EXPECT_EQ(blockGames(report, "C "),
            (std::vector<std::string>{gameLine("D", "+2"), gameLine("A", "+4")}));
  EXPECT_EQ(blockGames(report, "D "), (std::vector<std::string>{gameLine("C", "-2")}));
  EXPECT_EQ(report.find("FV"), std::string::npos);
}

// Team event: board 1 of every team, then board 2, then board 3; no block for the BYE team, no
// line for a game against it, and no withdrawal test.
TEST_F(RatingReportTest, TeamEventOrdersBlocksByBoard) {
  std::vector<core::EntrantName> roster;
  for (int t = 0; t < 4; ++t) {
    roster.push_back(typedName("Squadra " + std::to_string(t)));
    for (int b = 1; b <= 3; ++b)
      roster.push_back(typedName("G" + std::to_string(t) + std::to_string(b)));
  }
  auto state = makeTournament("Squadre", roster, /*team=*/true);
  state->withdrawals.count = 1;
  state->withdrawals.entries[0] = {1, 1};
  state->currentRound = 1;
  writeRound(dir, 1, *state, testing::teamRound({{0, 1}, {2, 3}}, "40", "24"));

  const auto report = buildRatingReport(testing::roundsRead(*state, files));
  std::vector<std::string> expectedOrder;
  for (int b = 1; b <= 3; ++b)
    for (int t = 0; t < 4; ++t)
      expectedOrder.push_back(cell("G" + std::to_string(t) + std::to_string(b), 30));
  EXPECT_EQ(blockNames(report), expectedOrder);
  EXPECT_NE(report.find("\r\nNumero Partecipanti : 12\r\n"), std::string::npos);
  EXPECT_EQ(blockGames(report, "G11"), std::vector<std::string>{gameLine("G01", "-16")});
  EXPECT_EQ(blockGames(report, "G12"), std::vector<std::string>{gameLine("G02", "+16")});

  std::vector<core::EntrantName> withBye(roster.begin(), roster.begin() + 12);
  for (int b = 0; b < 4; ++b) withBye.push_back(core::byeEntrantName());
  state = makeTournament("Squadre", withBye, /*team=*/true);
  state->currentRound = 1;
  const auto byeReport = buildRatingReport(testing::roundsRead(*state, files));
  EXPECT_EQ(blockNames(byeReport).size(), 9u);
  EXPECT_EQ(byeReport.find("**-B-Y-E-**"), std::string::npos);
  EXPECT_NE(byeReport.find("\r\nNumero Partecipanti : 9\r\n"), std::string::npos);
}

TEST_F(RatingReportTest, NameLineIsTheWholeSlotUpToItsTerminator) {
  core::EntrantName unterminated;
  unterminated.text.fill('X');
  core::EntrantName early = typedName("Neri Anna");
  early.text[4] = '\0';
  auto state = makeTournament("T", {unterminated, early});
  state->currentRound = 1;
  writeRound(dir, 1, *state, {game(0, 1, "40", "24")});
  const auto report = buildRatingReport(testing::roundsRead(*state, files));
  // A name of one word longer than 22 characters is cut at the 22nd.
  EXPECT_EQ(blockNames(report),
            (std::vector<std::string>{std::string(22, 'X') + std::string(8, ' '), "Neri"}));
  EXPECT_EQ(blockGames(report, "Neri"), std::vector<std::string>{"   " + std::string(22, 'X') +
                                                                 std::string(7, ' ') + " : -16"});
  EXPECT_EQ(blockGames(report, "XXX"), std::vector<std::string>{"   Neri : +16"});
}

// The literal reading: for every player, every round file up to the last confirmed one opened
// again and searched.
std::string literalRatingReport(const core::TournamentState& state, platform::DataDir& files) {
  const bool team = state.teamMode == core::TeamMode::kTeams;
  const int n = state.entrantCount;
  const int slots = team ? 4 * n : n;
  // A name running past 22 characters that is not a database name (a letter and a space
  // after its 22) is blanked from its last space before the 23rd character on.
  auto text = [](const core::EntrantName& name, std::size_t width) {
    std::string whole(name.text.data(), 30);
    std::string shown = whole.substr(0, std::min(whole.find('\0'), width));
    const bool runsPast =
        shown.size() > 22 && shown.find_first_not_of(' ', 22) != std::string::npos;
    const bool database = shown.size() > 23 &&
                          std::string("ICBAMSP").find(shown[22]) != std::string::npos &&
                          shown[23] == ' ';
    if (runsPast && !database) {
      std::size_t from = 22;
      if (shown[22] != ' ')
        for (std::size_t i = 21; i > 0; --i)
          if (shown[i] == ' ') {
            from = i;
            break;
          }
      for (std::size_t i = from; i < shown.size(); ++i) shown[i] = ' ';
    }
    return shown;
  };
  auto withdrawn = [&](int entrant, int round) {
    if (team) return false;
    for (int i = 0; i < state.withdrawals.count; ++i)
      if (state.withdrawals.entries[static_cast<std::size_t>(i)].entrant == entrant &&
          state.withdrawals.entries[static_cast<std::size_t>(i)].fromRound <= round)
        return true;
    return false;
  };
  auto records = [&](int round) {
    auto bytes = files.readFile(core::roundFileName(round));
    return bytes ? std::optional(
                       core::parseRoundFile(*bytes, core::roundRecordCount(n, state.teamMode), n)
                           .records)
                 : std::nullopt;
  };
  // Confirmed: the first game (the first board of a team round) has black's discs entered.
  int lastConfirmed = 0;
  for (int r = 1; r <= state.currentRound; ++r) {
    const auto held = records(r);
    const auto deciding = static_cast<std::size_t>(team ? n / 2 : 0);
    if (held && deciding < held->size() && (*held)[deciding].blackDiscs[0] != '.')
      lastConfirmed = r;
  }
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto value = [](const std::array<char, 3>& d) { return (d[0] - '0') * 10 + (d[1] - '0'); };
  // A game counts its discs only when both fields hold two digits; otherwise it is not entered.
  auto entered = [&](const core::PairingRecord& g) {
    return digit(g.blackDiscs[0]) && digit(g.blackDiscs[1]) && digit(g.whiteDiscs[0]) &&
           digit(g.whiteDiscs[1]);
  };
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%s\r\n\r\nNumero Partecipanti : %d\r\n\r\n",
                state.tournamentName.data(),
                (team ? 3 * n : n) - core::byePlayerCount(state.byeMode));
  std::string out = buffer;
  std::vector<int> players;
  if (team) {
    for (int b = 1; b <= 3; ++b)
      for (int t = 0; t < n; ++t) players.push_back(4 * t + b);
  } else {
    for (int p = 0; p < n; ++p) players.push_back(p);
  }
  for (int p : players) {
    if (core::isByeEntry(state.roster[static_cast<std::size_t>(p)])) continue;
    out += kSeparator + "\r\n" + text(state.roster[static_cast<std::size_t>(p)], 30) + "\r\n" +
           kSeparator + "\r\n";
    for (int r = 1; r <= lastConfirmed; ++r) {
      if (withdrawn(p, r)) continue;
      const auto held = records(r);
      if (!held) continue;
      for (std::size_t i = team ? static_cast<std::size_t>(n / 2) : 0; i < held->size(); ++i) {
        const auto& g = (*held)[i];
        if (g.black < 0 || g.black >= slots || g.white < 0 || g.white >= slots) continue;
        auto emit = [&](int opponent, int difference) {
          const auto& name = state.roster[static_cast<std::size_t>(opponent)];
          if (withdrawn(opponent, r) || core::isByeEntry(name)) return;
          std::snprintf(buffer, sizeof buffer, "   %s : %+2d\r\n", text(name, 29).c_str(),
                        difference);
          out += buffer;
        };
        const int blackDifference = entered(g) ? value(g.blackDiscs) - value(g.whiteDiscs) : 0;
        if (g.white == p) emit(g.black, -blackDifference);
        if (g.black == p) emit(g.white, blackDifference);
      }
    }
    out += kSeparator + "\r\n\r\n\r\n";
  }
  return out;
}

// Random small tournaments, damaged ones included, against the literal reading.
TEST_F(RatingReportTest, AgreesWithTheLiteralReading) {
  std::mt19937 random(20240601);
  auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  const char* discs[] = {"..", "00", "32", "64", "17", "47", "5.", "\xF0\x31"};
  for (int trial = 0; trial < 200; ++trial) {
    const bool team = pick(0, 3) == 0;
    const int entrants = 2 * pick(1, team ? 4 : 7);
    const bool bye = pick(0, 1) == 1;
    std::vector<core::EntrantName> roster;
    // Names too long for the rating run's columns, short ones and names from the database.
    for (int slot = 0; slot < entrants * (team ? 4 : 1); ++slot) {
      const std::string number = std::to_string(slot);
      const int form = pick(0, 2);
      roster.push_back(form == 0 ? typedName("Giocatore " + number + " Cognome Lungo")
                       : form == 1
                           ? typedName("G " + number)
                           : testing::databaseName(cell("Giocatore " + number, 22) + "S TAGG "));
    }
    if (bye)
      for (std::size_t i = 0; i < (team ? 4u : 1u); ++i)
        roster[roster.size() - 1 - i] = core::byeEntrantName();
    auto state = makeTournament("Casuale", roster, team);
    state->currentRound = static_cast<std::int16_t>(pick(0, 6));
    state->withdrawals.count = static_cast<std::int16_t>(pick(0, 3));
    for (int i = 0; i < state->withdrawals.count; ++i)
      state->withdrawals.entries[static_cast<std::size_t>(i)] = {
          static_cast<std::int16_t>(pick(-1, entrants)), static_cast<std::int16_t>(pick(0, 6))};
    const int slots = static_cast<int>(roster.size());
    for (int round = 1; round <= 6; ++round) {
      core::TournamentState& s = *state;
      std::vector<core::PairingRecord> records;
      const int count = core::roundRecordCount(entrants, s.teamMode) + pick(-1, 1);
      for (int i = 0; i < count; ++i)
        records.push_back(
            game(pick(-1, slots), pick(-1, slots), discs[pick(0, 7)], discs[pick(0, 7)]));
      if (pick(0, 4) != 0)
        writeRound(dir, round, s, records);
      else
        std::ignore = files.removeFile(core::roundFileName(round));  // may be missing already
    }
    ASSERT_EQ(buildRatingReport(testing::roundsRead(*state, files)),
              literalRatingReport(*state, files))
        << "trial " << trial;
  }
}

}  // namespace
}  // namespace palvio::reports
