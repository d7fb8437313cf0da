#include "standings/standings.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/game_result.h"
#include "core/withdrawals.h"
#include "standings/tie_breaks.h"

namespace palvio::standings {

namespace {

// Before any opponent is met the lowest opponent total is above every real total.
constexpr int kNoOpponentYet = 10000;

// Totals over many rounds can pass what a 16-bit field holds; they stop at its ends instead
// of wrapping to the other sign.
std::int16_t saturate(int value) {
  // A sum of 40000 is stored as 32767, where a plain cast would give -25536.
  return static_cast<std::int16_t>(std::clamp<int>(value, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

// A round's RoundScores; an entrant entered after the round has none there and scores what
// its late entry gives for the rounds it missed.
void addScores(std::vector<int>& points, std::vector<int>& discs,
               std::span<const core::RoundScore> scores, int entrantsOfRound,
               const core::WithdrawalList& withdrawals, int round) {
  for (std::size_t i = 0; i < std::min(scores.size(), points.size()); ++i) {
    points[i] += scores[i].points;
    discs[i] += scores[i].discBalance;
  }
  for (int late = entrantsOfRound; late < static_cast<int>(points.size()); ++late)
    points[static_cast<std::size_t>(late)] += core::pointsWhileOut(withdrawals, late, round);
}

// One game (team match in team mode) with both sides' results: above 0 won, 0 drawn, below 0
// lost. Entrants are within the field.
struct Meeting {
  int black;
  int white;
  int blackResult;
  int whiteResult;
};

// The games of round `round` as meetings, each given to `take`; in team mode the results are
// the stored round points less 1, and a team whose score is missing counts nothing. A game not
// played, or one where a side is absent that round (core::isAbsentIn), meets nobody: it counts
// in no opponent's tie-breaks.
void forEachMeeting(std::span<const core::PairingRecord> games,
                    std::span<const core::RoundScore> scores, bool teamMode, int n,
                    const core::WithdrawalList& withdrawals, int round, auto&& take) {
  auto teamResult = [&](int team) {
    auto index = static_cast<std::size_t>(team);
    return index < scores.size() ? scores[index].points - 1 : -1;
  };
  auto absent = [&](int entrant) { return core::isAbsentIn(withdrawals, entrant, round); };
  for (const core::PairingRecord& game : games) {
    if (!inField(game.black, n) || !inField(game.white, n)) continue;
    if (!teamMode && core::decodeGameResult(game).isUnplayed()) continue;
    if (absent(game.black) || absent(game.white)) continue;
    int difference = core::decodeGameResult(game).blackDifference();
    take(Meeting{game.black, game.white, teamMode ? teamResult(game.black) : difference,
                 teamMode ? teamResult(game.white) : -difference});
  }
}

// The points and discs of earlier round `number` held by the tournament, and its games as
// meetings.
void addEarlier(std::vector<int>& points, std::vector<int>& discs, const core::RoundOnFile& round,
                bool teamMode, const core::WithdrawalList& withdrawals, int number, auto&& take) {
  const int n = std::min(round.entrantCount, static_cast<int>(points.size()));
  addScores(points, discs, round.scores, n, withdrawals, number);
  forEachMeeting(round.firstRecords(static_cast<std::size_t>(n / 2)), round.scores, teamMode, n,
                 withdrawals, number, take);
}

// Kept in full int width; buchholz holds the sum over all opponents until after() takes the lowest
// one off.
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
  // A win credits the opponent's whole total, a draw half of it without the fraction, a loss
  // nothing: against 7 points that is 7, 3 or 0.
  if (result > 0)
    tieBreaks.sonnebornBerger[index] += total;
  else if (result == 0)
    tieBreaks.sonnebornBerger[index] += total / 2;
}

// The round being ranked on the totals of the rounds before it: its scores, every entrant's
// points and discs after it, its own meetings, and the tie-breaks before any meeting counts.
struct RankedRound {
  Standings standings;
  std::vector<Meeting> meetings;
  TieBreaks tieBreaks;
};

RankedRound startRound(const core::Tournament& tournament, int round, const RoundRecords& records,
                       std::vector<int> points, std::vector<int> discs, bool teamMode) {
  const auto count = points.size();
  // The round's own field: entrants entered after it are not in its records or its scores.
  const int n = std::min(core::roundEntrantCount(tournament, round), static_cast<int>(count));
  RankedRound ranked;
  Standings& result = ranked.standings;
  result.roundScores.assign(static_cast<std::size_t>(n), core::RoundScore{});
  const int counted = std::min(round, core::kMaxRounds);
  if (counted >= 1) {
    result.roundScores = scoreRound(tournament, round, records);
    addScores(points, discs, result.roundScores, n, tournament.withdrawals, round);
    forEachMeeting(std::span(records).first(static_cast<std::size_t>(n / 2)), result.roundScores,
                   teamMode, n, tournament.withdrawals, round,
                   [&ranked](const Meeting& meeting) { ranked.meetings.push_back(meeting); });
  }
  result.byEntrant.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    result.byEntrant[i] = core::StandingsEntry{saturate(points[i]), saturate(discs[i]), 0, 0, 0, 0};

  ranked.tieBreaks = {std::vector<int>(count, 0), std::vector<int>(count, kNoOpponentYet),
                      std::vector<int>(count, 0)};
  // After one round the lowest opponent is the only one, even for an entrant without a game.
  if (counted <= 1)
    for (std::size_t i = 0; i < result.roundScores.size(); ++i)
      ranked.tieBreaks.lowest[i] = result.roundScores[i].opponentPoints;
  return ranked;
}

// Each side of each meeting credited with its opponent's total after the round.
void creditMeetings(RankedRound& ranked, std::span<const Meeting> meetings) {
  auto total = [&](int entrant) {
    return ranked.standings.byEntrant[static_cast<std::size_t>(entrant)].points;
  };
  for (const Meeting& meeting : meetings) {
    creditOpponent(ranked.tieBreaks, meeting.black, total(meeting.white), meeting.blackResult);
    if (meeting.white != meeting.black)
      creditOpponent(ranked.tieBreaks, meeting.white, total(meeting.black), meeting.whiteResult);
  }
}

Standings finishRound(const core::Tournament& tournament, int round, RankedRound& ranked) {
  Standings& result = ranked.standings;
  const TieBreaks& tieBreaks = ranked.tieBreaks;
  for (std::size_t i = 0; i < result.byEntrant.size(); ++i) {
    // Nobody met over the board yet (absent, or only unplayed games): no opponent to leave out.
    const int lowest = tieBreaks.lowest[i] == kNoOpponentYet ? 0 : tieBreaks.lowest[i];
    core::StandingsEntry& entry = result.byEntrant[i];
    entry.sonnebornBerger = saturate(tieBreaks.sonnebornBerger[i]);
    entry.buchholz = saturate(tieBreaks.buchholz[i] - lowest);
    entry.lowestOpponentPoints = saturate(lowest);
  }
  result.ranking = rankStandings(tournament, round, result.byEntrant);
  return std::move(result);
}

}  // namespace

RunningStandings::RunningStandings(const core::Tournament& tournament)
    : entrantCount_(core::tableEntrantCount(tournament)),
      teamMode_(tournament.teamMode == core::TeamMode::kTeams),
      withdrawals_(tournament.withdrawals),
      points_(static_cast<std::size_t>(entrantCount_), 0),
      discs_(static_cast<std::size_t>(entrantCount_), 0),
      tallies_(static_cast<std::size_t>(entrantCount_)),
      tallyOf_(static_cast<std::size_t>(entrantCount_) * static_cast<std::size_t>(entrantCount_),
               -1) {}

void RunningStandings::tally(int entrant, int opponent, int result) {
  std::vector<Tally>& tallies = tallies_[static_cast<std::size_t>(entrant)];
  std::int16_t& index = tallyOf_[static_cast<std::size_t>(entrant * entrantCount_ + opponent)];
  if (index < 0) {
    // Most entrants meet a new opponent every round: room for many at once.
    if (tallies.empty()) tallies.reserve(static_cast<std::size_t>(std::min(entrantCount_, 64)));
    index = static_cast<std::int16_t>(tallies.size());
    tallies.push_back({opponent, 0, 0, 0});
  }
  Tally& games = tallies[static_cast<std::size_t>(index)];
  ++games.games;
  games.wins += result > 0 ? 1 : 0;
  games.draws += result == 0 ? 1 : 0;
}

void RunningStandings::addEarlierRound(const core::RoundOnFile* round) {
  const int number = ++roundsAdded_;
  if (round == nullptr) return;
  addEarlier(points_, discs_, *round, teamMode_, withdrawals_, number,
             [this](const Meeting& meeting) {
               tally(meeting.black, meeting.white, meeting.blackResult);
               if (meeting.white != meeting.black)
                 tally(meeting.white, meeting.black, meeting.whiteResult);
             });
}

Standings RunningStandings::after(const core::Tournament& tournament, int round,
                                  const RoundRecords& records) const {
  RankedRound ranked = startRound(tournament, round, records, points_, discs_, teamMode_);
  // The earlier meetings, summed by opponent: what crediting each of them one at a time gives.
  const std::vector<core::StandingsEntry>& totals = ranked.standings.byEntrant;
  TieBreaks& tieBreaks = ranked.tieBreaks;
  for (std::size_t j = 0; j < tallies_.size(); ++j) {
    int buchholz = 0;
    int sonnebornBerger = 0;
    int lowest = tieBreaks.lowest[j];
    for (const Tally& games : tallies_[j]) {
      const int total = totals[static_cast<std::size_t>(games.opponent)].points;
      buchholz += games.games * total;
      sonnebornBerger += games.wins * total + games.draws * (total / 2);
      lowest = std::min(lowest, total);
    }
    tieBreaks.buchholz[j] += buchholz;
    tieBreaks.sonnebornBerger[j] += sonnebornBerger;
    tieBreaks.lowest[j] = lowest;
  }
  creditMeetings(ranked, ranked.meetings);
  return finishRound(tournament, round, ranked);
}

// The definition itself: every meeting so far credited one at a time.
Standings computeStandings(const core::Tournament& tournament, int round,
                           const RoundRecords& records) {
  const int n = core::tableEntrantCount(tournament);
  const bool teamMode = tournament.teamMode == core::TeamMode::kTeams;
  std::vector<int> points(static_cast<std::size_t>(n), 0);
  std::vector<int> discs(static_cast<std::size_t>(n), 0);
  std::vector<Meeting> earlier;
  for (int k = 1; k < std::min(round, core::kMaxRounds); ++k)
    if (const core::RoundOnFile* held = tournament.round(k))
      addEarlier(points, discs, *held, teamMode, tournament.withdrawals, k,
                 [&earlier](const Meeting& meeting) { earlier.push_back(meeting); });
  RankedRound ranked =
      startRound(tournament, round, records, std::move(points), std::move(discs), teamMode);
  creditMeetings(ranked, earlier);
  creditMeetings(ranked, ranked.meetings);
  return finishRound(tournament, round, ranked);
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
  // The copies are not bounded by their targets: the field must fit into the state's standings and
  // ranking.
  std::copy(standings.byEntrant.begin(), standings.byEntrant.end(), state.standings.begin());
  std::copy(standings.ranking.begin(), standings.ranking.end(), state.ranking.begin());
  for (std::size_t i = standings.ranking.size(); i < state.ranking.size(); ++i) {
    state.ranking[i] = state.standings[i];
    state.ranking[i].entrant = static_cast<std::int16_t>(i);
  }
}

}  // namespace palvio::standings
