#include "standings/standings.h"

#include <algorithm>
#include <limits>

#include "core/withdrawals.h"
#include "standings/tie_breaks.h"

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

void addScores(std::vector<int>& points, std::vector<int>& discs,
               std::span<const core::RoundScore> scores) {
  for (std::size_t i = 0; i < std::min(scores.size(), points.size()); ++i) {
    points[i] += scores[i].points;
    discs[i] += scores[i].discBalance;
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

RunningStandings::RunningStandings(const core::Tournament& tournament)
    : entrantCount_(core::tableEntrantCount(tournament)),
      teamMode_(tournament.teamMode == core::TeamMode::kTeams),
      withdrawals_(tournament.withdrawals),
      points_(static_cast<std::size_t>(entrantCount_), 0),
      discs_(static_cast<std::size_t>(entrantCount_), 0) {}

// The round's games as meetings; in team mode the results are the stored round points less 1,
// and a team whose score is missing counts nothing.
void RunningStandings::addMeetings(std::vector<Meeting>& meetings,
                                   std::span<const core::PairingRecord> games,
                                   std::span<const core::RoundScore> scores, int round) const {
  const bool teamMode = teamMode_;
  const int n = entrantCount_;
  auto absent = [&](int entrant) { return core::isAbsentIn(withdrawals_, entrant, round); };
  auto teamResult = [&](int team) {
    auto index = static_cast<std::size_t>(team);
    return index < scores.size() ? scores[index].points - 1 : -1;
  };
  for (const core::PairingRecord& game : games) {
    if (!inField(game.black, n) || !inField(game.white, n)) continue;
    // A game not played meets nobody: it counts in no opponent's tie-breaks.
    if (!teamMode && core::decodeGameResult(game).isUnplayed()) continue;
    if (absent(game.black) || absent(game.white)) continue;
    int difference = core::decodeGameResult(game).blackDifference();
    meetings.push_back({game.black, game.white, teamMode ? teamResult(game.black) : difference,
                        teamMode ? teamResult(game.white) : -difference});
  }
}

void RunningStandings::addEarlierRound(const core::RoundOnFile* round) {
  const int number = ++roundsAdded_;
  if (round == nullptr) return;
  addScores(points_, discs_, round->scores);
  addMeetings(meetings_, round->firstRecords(static_cast<std::size_t>(entrantCount_ / 2)),
              round->scores, number);
}

Standings RunningStandings::after(const core::Tournament& tournament, int round,
                                  const RoundRecords& records) const {
  const int n = entrantCount_;
  const auto count = static_cast<std::size_t>(n);
  const int counted = std::min(round, core::kMaxRounds);

  Standings result;
  result.roundScores.assign(count, core::RoundScore{});
  std::vector<int> points = points_;
  std::vector<int> discs = discs_;
  std::vector<Meeting> current;
  if (counted >= 1) {
    result.roundScores = scoreRound(tournament, round, records);
    addScores(points, discs, result.roundScores);
    addMeetings(current, std::span(records).first(count / 2), result.roundScores, round);
  }
  result.byEntrant.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    result.byEntrant[i] = core::StandingsEntry{saturate(points[i]), saturate(discs[i]), 0, 0, 0, 0};

  TieBreaks tieBreaks{std::vector<int>(count, 0), std::vector<int>(count, kNoOpponentYet),
                      std::vector<int>(count, 0)};
  // After one round the lowest opponent is the only one, even for an entrant without a game.
  if (counted <= 1)
    for (std::size_t i = 0; i < count; ++i)
      tieBreaks.lowest[i] = result.roundScores[i].opponentPoints;
  auto total = [&](int entrant) {
    return result.byEntrant[static_cast<std::size_t>(entrant)].points;
  };
  for (const std::vector<Meeting>* meetings :
       {&meetings_, static_cast<const std::vector<Meeting>*>(&current)}) {
    for (const Meeting& meeting : *meetings) {
      creditOpponent(tieBreaks, meeting.black, total(meeting.white), meeting.blackResult);
      if (meeting.white != meeting.black)
        creditOpponent(tieBreaks, meeting.white, total(meeting.black), meeting.whiteResult);
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    // Nobody met over the board yet (absent, or only unplayed games): no opponent to leave out.
    if (tieBreaks.lowest[i] == kNoOpponentYet) tieBreaks.lowest[i] = 0;
    core::StandingsEntry& entry = result.byEntrant[i];
    entry.sonnebornBerger = saturate(tieBreaks.sonnebornBerger[i]);
    entry.buchholz = saturate(tieBreaks.buchholz[i] - tieBreaks.lowest[i]);
    entry.lowestOpponentPoints = saturate(tieBreaks.lowest[i]);
  }
  result.ranking = rankStandings(tournament, round, result.byEntrant);
  return result;
}

Standings computeStandings(const core::Tournament& tournament, int round,
                           const RoundRecords& records) {
  RunningStandings running(tournament);
  for (int k = 1; k < std::min(round, core::kMaxRounds); ++k)
    running.addEarlierRound(tournament.round(k));
  return running.after(tournament, round, records);
}

Standings standingsAfterRound(const core::Tournament& tournament, int round) {
  RoundRecords records{};
  if (const core::RoundOnFile* held = tournament.round(round)) {
    const auto onFile = held->firstRecords(records.size());
    std::copy(onFile.begin(), onFile.end(), records.begin());
  }
  return computeStandings(tournament, round, records);
}

Standings standingsWithoutGames(const core::Tournament& tournament, int round) {
  Standings result;
  result.byEntrant.assign(static_cast<std::size_t>(core::tableEntrantCount(tournament)),
                          core::StandingsEntry{});
  result.ranking = rankStandings(tournament, round, result.byEntrant);
  return result;
}

std::vector<core::StandingsEntry> rankStandings(const core::Tournament& tournament, int round,
                                                std::span<const core::StandingsEntry> byEntrant) {
  std::vector<core::StandingsEntry> ranking(byEntrant.begin(), byEntrant.end());
  for (std::size_t i = 0; i < ranking.size(); ++i)
    ranking[i].entrant = static_cast<std::int16_t>(i);
  const RankingCriteria criteria = rankingCriteria(tournament.roundRobinMode);
  std::stable_sort(ranking.begin(), ranking.end(),
                   [&criteria](const core::StandingsEntry& a, const core::StandingsEntry& b) {
                     return ranksBefore(criteria, a, b);
                   });
  // Taking the latest withdrawal first leaves the earliest, the BYE, at the very end. An
  // entrant back by the next round is ranked with the others.
  const int lastCounted = round + 1;
  for (int e = core::withdrawalCount(tournament.withdrawals) - 1; e >= 0; --e) {
    const core::WithdrawalEntry& entry =
        tournament.withdrawals.entries[static_cast<std::size_t>(e)];
    const int back = tournament.withdrawals.terms[static_cast<std::size_t>(e)].returnRound;
    if (entry.fromRound > lastCounted || (back != 0 && back <= lastCounted)) continue;
    auto found = std::find_if(
        ranking.begin(), ranking.end(),
        [&](const core::StandingsEntry& ranked) { return ranked.entrant == entry.entrant; });
    if (found != ranking.end()) std::rotate(found, found + 1, ranking.end());
  }
  return ranking;
}

void assignStandings(core::TournamentState& state, const Standings& standings) {
  std::copy(standings.byEntrant.begin(), standings.byEntrant.end(), state.standings.begin());
  std::copy(standings.ranking.begin(), standings.ranking.end(), state.ranking.begin());
  for (std::size_t i = standings.ranking.size(); i < state.ranking.size(); ++i) {
    state.ranking[i] = state.standings[i];
    state.ranking[i].entrant = static_cast<std::int16_t>(i);
  }
}

}  // namespace palvio::standings
