// Small, sound tournament directories and text files, the starting points of every damaged-file
// test and of the fuzz targets: a Swiss tournament with a BYE and a withdrawal, a round robin
// in its first leg, and a team tournament in its second pairing cycle, each with its files as
// the program writes them; a player database and a number registry that know some of the
// Swiss tournament's players.
//
// The binary files are kept to a few hundred bytes so that every truncation and every bit
// flip of each of them can be tried.
#pragma once

#include "fixtures/tournament_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/records.h"
#include "core/round_file.h"
#include "fixtures/tournament_files.h"
#include "platform/files.h"
#include "reliability/tournament_probe.h"

namespace palvio::reliability {

struct SampleFile {
  std::string name;
  std::string bytes;
};

struct SampleTournament {
  std::string_view title;
  StartMode mode;
  std::vector<SampleFile> files;
};

inline const SampleFile& sampleFile(const SampleTournament& sample, std::string_view name) {
  return *std::ranges::find(sample.files, name, &SampleFile::name);
}

inline void laySample(platform::DataDir& files, const std::vector<SampleFile>& sample) {
  for (const SampleFile& file : sample) EXPECT_TRUE(files.replaceFile(file.name, file.bytes));
}

inline std::string sampleRound(std::int16_t teamMode, std::int16_t roundRobin,
                               const std::vector<core::PairingRecord>& records,
                               const std::vector<core::RoundScore>& scores = {}) {
  return palvio::testing::roundFile(teamMode, roundRobin, records, scores);
}

// A played individual round: games and the RoundScore block, with the entrants withdrawn by
// that round (the BYE always) scoring nothing, as result entry stores them.
inline std::string playedSampleRound(int entrants, const std::vector<core::PairingRecord>& games,
                                     const std::vector<int>& withdrawn, std::int16_t roundRobin) {
  std::vector<core::RoundScore> scores = testing::individualScores(entrants, games);
  for (int entrant : withdrawn) scores[static_cast<std::size_t>(entrant)] = core::RoundScore{};
  return sampleRound(0, roundRobin, games, scores);
}

inline std::vector<core::EntrantName> typedNames(std::initializer_list<std::string_view> names) {
  std::vector<core::EntrantName> slots;
  for (std::string_view name : names) slots.push_back(testing::typedName(name));
  return slots;
}

inline std::string cycleTable(std::initializer_list<std::int16_t> leadingWords) {
  std::vector<std::int16_t> words(leadingWords);
  words.resize(core::kCycleWords, 0);
  return testing::wordsFile(words);
}

// Five players and the BYE; NERI PAOLO withdrawn from round 3; rounds 1 and 2 played, round 3
// paired.
inline SampleTournament swissSample() {
  using testing::game;
  std::vector<core::EntrantName> roster =
      typedNames({"ROSSI MARIO", "BIANCHI LUCA", "VERDI ANNA", "NERI PAOLO", "BLU CARLO"});
  roster.push_back(core::byeEntrantName());
  return {
      "swiss",
      {},
      {{"Palvio1.Dat", testing::rosterFile("TORNEO DI PROVA", roster)},
       {"Palvio2.Dat", testing::withdrawalFile(2, {{5, 0}, {3, 3}})},
       {"Palvio3.Dat", cycleTable({1, 1})},
       {"Turno.001",
        playedSampleRound(
            6, {game(0, 1, "40", "24"), game(2, 3, "32", "32"), game(4, 5, "64", "00")}, {5}, 0)},
       {"Turno.002",
        playedSampleRound(
            6, {game(2, 0, "20", "44"), game(1, 4, "33", "31"), game(5, 3, "00", "64")}, {5}, 0)},
       {"Turno.003", sampleRound(0, 0, {game(0, 4), game(2, 1), game(3, 5)})}}};
}

// Palvio5.Dat by hand: the count, a zero word, then entrant, fromRound, return and points.
inline std::string withdrawalTermsFile(const std::vector<std::array<std::int16_t, 4>>& entries) {
  std::vector<std::int16_t> words = {static_cast<std::int16_t>(entries.size()), 0};
  for (const auto& entry : entries) words.insert(words.end(), entry.begin(), entry.end());
  return testing::wordsFile(words);
}

// The weekend open: five players and the BYE; in round 2 VERDI ANNA asked to miss it (a draw's
// point) and BIANCHI LUCA was withdrawn once it was paired, his game won by ROSSI MARIO
// unplayed; rounds 1 and 2 played.
inline SampleTournament weekendSample() {
  using testing::game;
  std::vector<core::EntrantName> roster =
      typedNames({"ROSSI MARIO", "BIANCHI LUCA", "VERDI ANNA", "NERI PAOLO", "BLU CARLO"});
  roster.push_back(core::byeEntrantName());
  const std::vector<core::PairingRecord> round2 = {game(0, 1, "FV", "FP"), game(3, 4, "40", "24"),
                                                   game(2, 5, "00", "00")};
  std::vector<core::RoundScore> scores2 = testing::individualScores(6, round2);
  // Out of the round: the points of the absence (BIANCHI none, VERDI a draw's), no discs.
  scores2[1] = {0, 0, 0, 2, 0, 0};
  scores2[2] = {1, 0, 0, 0, 0, 0};
  scores2[5] = {0, 0, 0, 1, 0, 0};
  return {
      "weekend",
      {},
      {{"Palvio1.Dat", testing::rosterFile("OPEN DEL FINE SETTIMANA", roster)},
       {"Palvio2.Dat", testing::withdrawalFile(3, {{5, 0}, {2, 2}, {1, 2}})},
       {"Palvio5.Dat", withdrawalTermsFile({{5, 0, 0, 0}, {2, 2, 3, 1}, {1, 2, 0, 0}})},
       {"Palvio3.Dat", cycleTable({1, 1})},
       {"Turno.001",
        playedSampleRound(
            6, {game(0, 1, "40", "24"), game(2, 3, "32", "32"), game(4, 5, "64", "00")}, {5}, 0)},
       {"Turno.002", sampleRound(0, 0, round2, scores2)}}};
}

// Four players, first leg: rounds 1 and 2 played, so the next round comes from the table.
inline SampleTournament roundRobinSample() {
  using testing::game;
  return {
      "round robin",
      {core::TeamMode::kIndividual, core::RoundRobinMode::kTableColours},
      {{"Palvio1.Dat",
        testing::rosterFile("GIRONE ALL'ITALIANA", typedNames({"ROSSI MARIO", "BIANCHI LUCA",
                                                               "VERDI ANNA", "NERI PAOLO"}))},
       {"Palvio3.Dat", cycleTable({1, 1})},
       {"Turno.001", playedSampleRound(4, {game(0, 3, "40", "24"), game(1, 2, "32", "32")}, {}, 1)},
       {"Turno.002",
        playedSampleRound(4, {game(3, 2, "10", "54"), game(0, 1, "35", "29")}, {}, 1)}}};
}

// Two teams of three: round 1 played; round 2 is the rematch the director allowed by opening
// cycle 2, paired and not played.
inline SampleTournament teamSample() {
  using testing::game;
  std::vector<core::EntrantName> roster =
      typedNames({"SQUADRA ROMA", "ROSSI MARIO", "BIANCHI LUCA", "VERDI ANNA", "SQUADRA MILANO",
                  "NERI PAOLO", "BLU CARLO", "GRIGI LUIGI"});
  const std::vector<core::RoundScore> scores = {{2, 20, 0, 0, 0, 0}, {0, -20, 0, 2, 0, 0}};
  return {"team",
          {core::TeamMode::kTeams, core::RoundRobinMode::kSwiss},
          {{"Palvio1.Dat", testing::rosterFile("COPPA A SQUADRE", roster)},
           {"Palvio2.Dat", testing::withdrawalFile(0, {})},
           {"Palvio3.Dat", cycleTable({2, 1, 2})},
           {"Turno.001", sampleRound(1, 0,
                                     {game(0, 1), game(1, 5, "40", "24"), game(6, 2, "30", "34"),
                                      game(3, 7, "32", "32")},
                                     scores)},
           {"Turno.002", sampleRound(1, 0, {game(1, 0), game(5, 1), game(2, 6), game(7, 3)})}}};
}

inline std::vector<SampleTournament> sampleTournaments() {
  return {swissSample(), roundRobinSample(), teamSample(), weekendSample()};
}

// The database as the rating run leaves it: players of the Swiss sample (NERI PAOLO is not
// there: a newcomer), one with letter S, one who has not played since 1996.
inline constexpr std::string_view kPlayerDatabase =
    "Ultimo Torneo : CAMPIONATO 1998\r\n"
    "\r\n"
    "BLU CARLO             M NAPO  1420    90     +5    13/09/1998\r\n"
    "GIALLI SARA           S TORI  1300    60           02/03/1997\r\n"
    "ROSSI MARIO           A ROMA  1050    40    +12    13/09/1998\r\n"
    "VERDI ANNA            B ROMA   880    25           02/03/1997\r\n"
    "BIANCHI LUCA          I MILA   720     8    -30    13/09/1998\r\n"
    "GRIGI LUIGI           C NAPO   450    30           05/05/1996\r\n";

inline constexpr std::string_view kNumberRegistry =
    "   1 ROSSI MARIO           \n"
    "   2 BLU CARLO             \n";

// Rating.TXT and Risult.TXT of the Swiss sample after round 2, as the program writes them.
struct SampleReports {
  std::string rating;
  std::string results;
};

inline SampleReports swissSampleReports(platform::DataDir& scratch) {
  SampleTournament sample = swissSample();
  sample.files.pop_back();  // round 3 is not played yet
  laySample(scratch, sample.files);
  auto state = std::make_unique<core::TournamentState>();
  session::loadTournament(*state, scratch);
  return {reports::buildRatingReport(testing::roundsRead(*state, scratch)),
          reports::buildResultsReport(testing::roundsRead(*state, scratch))};
}

}  // namespace palvio::reliability
