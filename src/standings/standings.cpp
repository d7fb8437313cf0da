#include "standings/standings.h"

#include <algorithm>
#include <limits>
#include <span>

#include "core/data_files.h"
#include "core/round_file.h"
#include "core/withdrawals.h"
#include "standings/standings_round_score.h"

namespace palvio::standings {

namespace {

// Before any opponent is met the lowest opponent total is above every real total.
constexpr int kNoOpponentYet = 10000;

// Totals over many rounds can pass what a 16-bit field holds; they stop at its ends instead
// of wrapping to the other sign.
std::int16_t saturate(int value) {
  return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

// One game (team match in team mode) of some round, with both sides' results: above 0 won,
// 0 drawn, below 0 lost. Entrants are within the field.
struct Meeting {
  int black;
  int white;
  int blackResult;
  int whiteResult;
};

// What the rounds up to R add up to: the points and disc balances, and every meeting.
struct Totals {
  std::vector<int> points;
  std::vector<int> discs;
  std::vector<Meeting> meetings;
};

// The round's games as meetings; in team mode the results are the stored round points less 1,
// and a team whose score is missing counts nothing.
void addMeetings(Totals& totals, std::span<const core::PairingRecord> games,
                 std::span<const core::RoundScore> scores, bool teamMode, int n) {
  auto teamResult = [&](int team) {
    auto index = static_cast<std::size_t>(team);
    return index < scores.size() ? scores[index].points - 1 : -1;
  };
  for (const core::PairingRecord& game : games) {
    if (!inField(game.black, n) || !inField(game.white, n)) continue;
    int difference = blackDiscDifference(game);
    totals.meetings.push_back({game.black, game.white,
                               teamMode ? teamResult(game.black) : difference,
                               teamMode ? teamResult(game.white) : -difference});
  }
}

void addScores(Totals& totals, std::span<const core::RoundScore> scores) {
  for (std::size_t i = 0; i < std::min(scores.size(), totals.points.size()); ++i) {
    totals.points[i] += scores[i].points;
    totals.discs[i] += scores[i].discBalance;
  }
}

// Rounds 1 .. R - 1; a missing one, empty, contributes nothing.
void addEarlierRounds(Totals& totals, std::span<const core::RoundFileContents> earlierRounds,
                      bool teamMode, int round, int n) {
  const auto rounds =
      std::min(earlierRounds.size(), static_cast<std::size_t>(std::max(round - 1, 0)));
  for (const core::RoundFileContents& contents : earlierRounds.first(rounds)) {
    std::size_t games = std::min(contents.records.size(), static_cast<std::size_t>(n / 2));
    addScores(totals, contents.scores);
    addMeetings(totals, std::span(contents.records).first(games), contents.scores, teamMode, n);
  }
}

struct TieBreaks {
  std::vector<int> buchholz;
  std::vector<int> lowest;
  std::vector<int> sonnebornBerger;
};

// One game of entrant j against an opponent whose total is `total`.
void creditOpponent(TieBreaks& tieBreaks, int j, int total, int result) {
  auto index = static_cast<std::size_t>(j);
  tieBreaks.buchholz[index] += total;
  tieBreaks.lowest[index] = std::min(tieBreaks.lowest[index], total);
  if (result > 0)
    tieBreaks.sonnebornBerger[index] += total;
  else if (result == 0)
    tieBreaks.sonnebornBerger[index] += total / 2;
}

}  // namespace

std::vector<core::RoundScore> computeStandings(core::TournamentState& state,
                                               platform::DataDir& files) {
  const platform::DataDir::NameListing listing(files);
  std::vector<core::RoundFileContents> earlierRounds;
  for (int k = 1; k < std::min<int>(state.currentRound, core::kMaxRounds); ++k) {
    auto bytes = core::readRoundFile(files, k);
    earlierRounds.push_back(bytes ? parseEarlierRound(state, *bytes) : core::RoundFileContents{});
  }
  return computeStandings(state, earlierRounds);
}

std::vector<core::RoundScore> computeStandings(
    core::TournamentState& state, std::span<const core::RoundFileContents> earlierRounds) {
  int n = core::tableEntrantCount(state);
  int round = std::min<int>(state.currentRound, core::kMaxRounds);
  auto count = static_cast<std::size_t>(n);

  // The round being worked on comes from `pairings`: after result entry its file still holds
  // the results as they were before.
  std::vector<core::RoundScore> current(count, core::RoundScore{});
  Totals totals{std::vector<int>(count, 0), std::vector<int>(count, 0), {}};
  totals.meetings.reserve(static_cast<std::size_t>(std::max(round, 0)) * count / 2);
  if (round >= 1) {
    current = scoreCurrentRound(state);
    addScores(totals, current);
    addMeetings(totals, std::span(state.pairings).first(count / 2), current,
                state.teamMode == core::TeamMode::kTeams, n);
  }
  addEarlierRounds(totals, earlierRounds, state.teamMode == core::TeamMode::kTeams, round, n);
  for (std::size_t i = 0; i < count; ++i)
    state.standings[i] =
        core::StandingsEntry{saturate(totals.points[i]), saturate(totals.discs[i]), 0, 0, 0, 0};

  TieBreaks tieBreaks{std::vector<int>(count, 0), std::vector<int>(count, kNoOpponentYet),
                      std::vector<int>(count, 0)};
  // After one round the lowest opponent is the only one, even for an entrant without a game.
  if (round <= 1)
    for (std::size_t i = 0; i < count; ++i) tieBreaks.lowest[i] = current[i].opponentPoints;
  auto total = [&](int entrant) {
    return state.standings[static_cast<std::size_t>(entrant)].points;
  };
  for (const Meeting& meeting : totals.meetings) {
    creditOpponent(tieBreaks, meeting.black, total(meeting.white), meeting.blackResult);
    if (meeting.white != meeting.black)
      creditOpponent(tieBreaks, meeting.white, total(meeting.black), meeting.whiteResult);
  }

  for (std::size_t i = 0; i < count; ++i) {
    core::StandingsEntry& entry = state.standings[i];
    entry.sonnebornBerger = saturate(tieBreaks.sonnebornBerger[i]);
    entry.buchholz = saturate(tieBreaks.buchholz[i] - tieBreaks.lowest[i]);
    entry.lowestOpponentPoints = saturate(tieBreaks.lowest[i]);
  }
  rankStandings(state);
  return current;
}

core::RoundFileContents parseEarlierRound(const core::TournamentState& state,
                                          std::string_view roundFile) {
  const int n = core::tableEntrantCount(state);
  const int recordCount = std::min(core::roundRecordCount(n, state.teamMode), core::kPairingSlots);
  return core::parseRoundFile(roundFile, recordCount, n);
}

void rankStandings(core::TournamentState& state) {
  for (std::size_t i = 0; i < state.ranking.size(); ++i) {
    state.ranking[i] = state.standings[i];
    state.ranking[i].entrant = static_cast<std::int16_t>(i);
  }
  auto first = state.ranking.begin();
  auto last = first + core::tableEntrantCount(state);
  bool roundRobin = state.roundRobinMode != core::RoundRobinMode::kSwiss;
  std::stable_sort(first, last,
                   [roundRobin](const core::StandingsEntry& a, const core::StandingsEntry& b) {
                     if (a.points != b.points) return a.points > b.points;
                     if (roundRobin && a.sonnebornBerger != b.sonnebornBerger)
                       return a.sonnebornBerger > b.sonnebornBerger;
                     if (a.buchholz != b.buchholz) return a.buchholz > b.buchholz;
                     if (a.lowestOpponentPoints != b.lowestOpponentPoints)
                       return a.lowestOpponentPoints > b.lowestOpponentPoints;
                     return a.discBalance > b.discBalance;
                   });
  // Taking the latest withdrawal first leaves the earliest, the BYE, at the very end.
  int lastCounted = state.currentRound + 1;
  for (int e = core::withdrawalCount(state.withdrawals) - 1; e >= 0; --e) {
    const core::WithdrawalEntry& entry = state.withdrawals.entries[static_cast<std::size_t>(e)];
    if (entry.fromRound > lastCounted) continue;
    auto found = std::find_if(first, last, [&](const core::StandingsEntry& ranked) {
      return ranked.entrant == entry.entrant;
    });
    if (found != last) std::rotate(found, found + 1, last);
  }
}

}  // namespace palvio::standings
