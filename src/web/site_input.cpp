/*
 * Turns a core::Tournament into the SiteInput the pages are built from: the field's names and
 * links, then one SiteRound per round shown. Both entry points go through
 * KeptSiteInput::takeRounds; siteInput uses a fresh object and moves the result out, while update
 * keeps its object between calls and adds the CSV rows. What is kept (the rounds, the running
 * standings and the round-robin mode) has to stand at the same round, the latest complete one, for
 * the next call to go on from there.
 */
#include "web/site_input.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/data_files.h"
#include "platform/cp437.h"
#include "reports/report_inputs.h"
#include "standings/standings.h"
#include "standings/standings_round_score.h"
#include "web/html_text.h"
#include "web/site.h"
#include "web/site_changes.h"

namespace palvio::web {

namespace {

std::string trimmedName(const core::Tournament& tournament) {
  std::string_view name(tournament.tournamentName.data(), tournament.tournamentName.size());
  // When the field holds no zero byte, find gives npos and substr keeps the full width.
  name = name.substr(0, name.find('\0'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return platform::cp437ToUtf8(name);
}

// Gives each entrant the index of its game, or -1. If two games name the same entrant the first
// one stands, and numbers outside the field are skipped.
std::vector<int> seatsIn(std::span<const core::PairingRecord> games, int entrantCount) {
  std::vector<int> seats(static_cast<std::size_t>(entrantCount), -1);
  for (std::size_t i = 0; i < games.size(); ++i)
    for (const int entrant : {games[i].black, games[i].white})
      if (entrant >= 0 && entrant < entrantCount && seats[static_cast<std::size_t>(entrant)] < 0)
        seats[static_cast<std::size_t>(entrant)] = static_cast<int>(i);
  return seats;
}

// `running` holds rounds 1 .. number - 1; `field` is the tournament without its rounds, which
// takes each round's own round-robin leg (never its teamMode), as stepping through the rounds
// in the menu does. An unranked round gets its scores alone.
SiteRound siteRound(core::Tournament& field, const standings::RunningStandings& running, int number,
                    const core::RoundOnFile& onFile, bool ranked) {
  SiteRound round;
  round.number = number;
  const core::TeamMode teamMode = field.teamMode;
  core::applyRoundModes(field, onFile);
  // Names, links and entrantCount were made under the tournament's own team mode, so the seats and
  // boards below have to be read under it too.
  field.teamMode = teamMode;
  round.roundRobin = field.roundRobinMode != core::RoundRobinMode::kSwiss;
  round.criteria = standings::rankingCriteria(field.roundRobinMode);

  const auto matches = onFile.firstRecords(static_cast<std::size_t>(onFile.pairCount()));
  round.games.assign(matches.begin(), matches.end());
  round.seats = seatsIn(round.games, core::tableEntrantCount(field));
  if (field.teamMode == core::TeamMode::kTeams) {
    const auto records = onFile.firstRecords(static_cast<std::size_t>(onFile.recordCount));
    // The match records come first and the boards after them: with 4 matches and 16 records, the
    // boards are records 4 to 15.
    round.boards.assign(records.begin() + static_cast<std::ptrdiff_t>(matches.size()),
                        records.end());
  }

  round.complete = onFile.resultsConfirmed();
  if (round.complete) {
    // The array has a fixed size; entries the round does not fill stay value-initialized.
    standings::RoundRecords records{};
    const auto held = onFile.firstRecords(records.size());
    std::copy(held.begin(), held.end(), records.begin());
    if (!ranked) {
      round.scores = standings::scoreRound(field, number, records);
      return round;
    }
    // running is const here: this gives the standings with the round counted in, and takeRounds
    // adds the round to running afterwards.
    standings::Standings after = running.after(field, number, records);
    round.scores = std::move(after.roundScores);
    round.ranking = std::move(after.ranking);
  }
  return round;
}

// Everything but the rounds.
SiteInput fieldInput(const core::Tournament& field) {
  SiteInput input;
  input.name = trimmedName(field);
  input.teamMode = field.teamMode == core::TeamMode::kTeams;
  input.entrantCount = core::tableEntrantCount(field);
  input.roster.assign(field.roster.begin(), field.roster.begin() + reports::entrantSlots(field));
  input.withdrawals = field.withdrawals;
  for (int entrant = 0; entrant < input.entrantCount; ++entrant) {
    // The BYE gets a name and a link entry too, so that both vectors can be indexed by entrant
    // number.
    input.names.push_back(
        slotName(input.roster[static_cast<std::size_t>(core::firstSlotOf(field, entrant))]));
    const std::string name = escapeHtml(input.names.back());
    input.links.push_back(isBye(input, entrant) ? name
                                                : "<a href=\"" + entrantPageName(input, entrant) +
                                                      "\">" + name + "</a>");
  }
  return input;
}

// Round -> whether its standings are ranked: from `firstRanked` on, the latest, and those each
// earlier block's crosstable shows.
std::vector<bool> rankedRounds(const core::Tournament& tournament, int firstRanked, int shown) {
  // Slot 0 stands for no round: latestCompleteRound gives 0 when nothing is complete, and the
  // writes below then land there harmlessly.
  std::vector<bool> ranked(static_cast<std::size_t>(shown) + 1, false);
  for (int number = std::max(firstRanked, 1); number <= shown; ++number)
    ranked[static_cast<std::size_t>(number)] = true;
  ranked[static_cast<std::size_t>(latestCompleteRound(tournament))] = true;
  // With firstRanked and shown both 101, this starts at block 51 and marks the latest complete
  // round up to 100, which the loop from firstRanked on does not reach.
  for (int first = firstBlockTouched(firstRanked); first < blockStart(shown);
       first += kRoundsPerBlock)
    ranked[static_cast<std::size_t>(latestCompleteRound(tournament, first + kRoundsPerBlock - 1))] =
        true;
  return ranked;
}

}  // namespace

SiteInput siteInput(const core::Tournament& tournament, int firstRanked) {
  KeptSiteInput kept;
  kept.takeRounds(tournament, firstRanked);
  return std::move(kept.input_);
}

const SiteInput& KeptSiteInput::update(const core::Tournament& tournament, int firstRanked) {
  takeRounds(tournament, firstRanked);
  const GamesCsvRows rows(input_);
  for (SiteRound& round : input_.rounds) {
    // Rounds kept from an earlier update still have their rows and are not formatted again. The
    // emplace below marks a round as done even if it yields no text.
    if (round.gamesCsvRows) continue;
    round.gamesCsvRows.emplace();
    rows.append(*round.gamesCsvRows, round);
  }
  return input_;
}

void KeptSiteInput::takeRounds(const core::Tournament& tournament, int firstRanked) {
  // A copy, because siteRound changes the round-robin mode of the field as it steps through the
  // rounds.
  core::Tournament field = tournament;
  field.rounds.clear();
  // Kept rounds are reused without comparing them, so firstRanked must not lie after the first
  // change. With 7 rounds kept, 8 goes on from them, while 7 or less starts over, as does 1, which
  // also covers a changed field.
  if (running_ && firstRanked > 1 && firstRanked > roundsKept_) {
    // Rounds after the latest complete one were shown but not kept, and are read again because
    // their results may have come in.
    input_.rounds.erase(input_.rounds.begin() + roundsKept_, input_.rounds.end());
    field.roundRobinMode = roundRobinMode_;
  } else {
    input_ = fieldInput(field);
    roundsKept_ = 0;
    roundRobinMode_ = field.roundRobinMode;
    running_.emplace(field);
  }
  const int shown = roundsShown(tournament);
  const int latest = latestCompleteRound(tournament);
  const std::vector<bool> ranked = rankedRounds(tournament, firstRanked, shown);
  for (int number = roundsKept_ + 1; number <= shown; ++number) {
    const core::RoundOnFile* onFile = tournament.round(number);
    input_.rounds.push_back(
        siteRound(field, *running_, number, *onFile, ranked[static_cast<std::size_t>(number)]));
    // The rounds after the latest complete one rank nothing: the next update goes on from it.
    if (number > latest) continue;
    // This has to follow siteRound, which expects running_ to hold just the rounds before the one
    // it is given.
    running_->addEarlierRound(onFile);
    if (number == latest) roundRobinMode_ = field.roundRobinMode;
  }
  // Later rounds stay in input_ for the pages but are not counted here, which is how the next call
  // knows to erase them.
  roundsKept_ = latest;
}

}  // namespace palvio::web
