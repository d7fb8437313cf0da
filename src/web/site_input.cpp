/*
 * Loads the tournament into one SiteInput for the page builders. A single TournamentState serves
 * as working storage: readSiteInput fills it from the roster, the withdrawals and the last round's
 * modes, then readRound overwrites its pairings for one round after another and copies out what
 * the pages need. Rounds have to be read in ascending order, because the standings after each one
 * build on those before it.
 */
#include "web/site_input.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

#include "core/data_files.h"
#include "platform/cp437.h"
#include "reports/report_inputs.h"
#include "standings/scored_games.h"
#include "standings/standings.h"
#include "web/html_text.h"

namespace palvio::web {

namespace {

// The name ends at the first NUL, or fills the array if there is none. A name of spaces only comes
// out empty, and htmlPage then prints "Torneo".
std::string trimmedName(const core::TournamentState& state) {
  std::string_view name(state.tournamentName.data(), state.tournamentName.size());
  name = name.substr(0, name.find('\0'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return platform::cp437ToUtf8(name);
}

// A seat is set only while it is still -1, so an entrant named twice keeps the first game, as
// seatOf would find it. Numbers outside the field are ignored.
std::vector<int> seatsIn(std::span<const core::PairingRecord> games, int entrantCount) {
  std::vector<int> seats(static_cast<std::size_t>(entrantCount), -1);
  for (std::size_t i = 0; i < games.size(); ++i)
    for (const int entrant : {games[i].black, games[i].white})
      if (entrant >= 0 && entrant < entrantCount && seats[static_cast<std::size_t>(entrant)] < 0)
        seats[static_cast<std::size_t>(entrant)] = static_cast<int>(i);
  return seats;
}

// `running` holds rounds 1 .. number - 1.
SiteRound readRound(core::TournamentState& state, const standings::RunningStandings& running,
                    int number, std::string_view roundFile) {
  SiteRound round;
  round.number = number;
  // A round takes its own round-robin leg but never its teamMode, as stepping through the
  // rounds in the menu does.
  const core::TeamMode teamMode = state.teamMode;
  core::applyRoundModes(state, roundFile);
  state.teamMode = teamMode;
  round.roundRobin = state.roundRobinMode != core::RoundRobinMode::kSwiss;

  const int recordsRead = core::takeRoundRecords(state, roundFile);
  const int n = core::tableEntrantCount(state);
  const auto records = std::span(state.pairings).first(static_cast<std::size_t>(recordsRead));
  // A round has at most one match for every two entrants: with 10 entrants, only the first 5
  // records can be matches. A short file gives fewer.
  const auto matches = std::min<std::size_t>(records.size(), static_cast<std::size_t>(n / 2));
  round.games.assign(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(matches));
  round.seats = seatsIn(round.games, n);
  if (state.teamMode == core::TeamMode::kTeams) {
    const standings::GameRange boards = standings::scoredGames(state);
    // Capped at the records really read, because entries of state.pairings beyond them do not come
    // from this file.
    for (int i = boards.first; i < std::min(boards.end, recordsRead); ++i)
      round.boards.push_back(state.pairings[static_cast<std::size_t>(i)]);
  }

  round.complete = standings::resultsEntered(state, recordsRead);
  // An open round keeps scores and ranking empty, which is why the pages check complete or the
  // vector's size before using them.
  if (round.complete) {
    standings::Standings after = running.after(state, number, state.pairings);
    round.scores = std::move(after.roundScores);
    round.ranking = std::move(after.ranking);
  }
  return round;
}

}  // namespace

SiteInput readSiteInput(platform::DataDir& files, core::TeamMode teamMode,
                        core::RoundRobinMode roundRobinMode) {
  // Round files copied from DOS as TURNO.001 ... are found from one listing of the directory.
  const platform::DataDir::NameListing listing(files);
  auto state = std::make_unique<core::TournamentState>();
  // These defaults stand wherever a file is absent, so they have to be set before the reads below.
  state->teamMode = teamMode;
  state->roundRobinMode = roundRobinMode;
  state->tournamentName.fill(' ');
  state->tournamentName.back() = '\0';
  state->roster.fill(core::blankEntrantName());
  // Counted in roster slots for now: how many slots make an entrant depends on the team mode,
  // which the last round file may still change.
  const int slots = core::readRosterFile(*state, files).value_or(state->entrantCount);
  core::readWithdrawalFile(*state, files);

  const int lastRound = core::countRoundFiles(files);
  if (auto roundFile = core::readRoundFile(files, lastRound))
    core::applyRoundModes(*state, *roundFile);
  // With the modes settled, slots become entrants: 40 slots are 10 teams of four. The table count,
  // the roster copy and the running standings below all rely on this value.
  state->entrantCount = static_cast<std::int16_t>(slots / core::slotsPerEntrant(*state));

  SiteInput input;
  input.name = trimmedName(*state);
  input.teamMode = state->teamMode == core::TeamMode::kTeams;
  input.entrantCount = core::tableEntrantCount(*state);
  input.roster.assign(state->roster.begin(), state->roster.begin() + reports::entrantSlots(*state));
  input.withdrawals = state->withdrawals;
  for (int entrant = 0; entrant < input.entrantCount; ++entrant) {
    // The name is stored before the link is built, because isBye and entrantPageName are given the
    // input while it is still being filled.
    input.names.push_back(
        slotName(input.roster[static_cast<std::size_t>(core::firstSlotOf(*state, entrant))]));
    const std::string name = escapeHtml(input.names.back());
    input.links.push_back(isBye(input, entrant) ? name
                                                : "<a href=\"" + entrantPageName(input, entrant) +
                                                      "\">" + name + "</a>");
  }
  // Each round file is read once: the standings of every later round take it from here.
  standings::RunningStandings running(*state);
  for (int number = 1; number <= lastRound; ++number) {
    const auto roundFile = core::readRoundFile(files, number);
    // A round file that cannot be read ends the list, since later standings would lack its
    // results.
    if (!roundFile) break;
    input.rounds.push_back(readRound(*state, running, number, *roundFile));
    // Added only after readRound, which expects the earlier rounds alone; adding it first would
    // count this round twice in its own standings.
    running.addEarlierRound(standings::parseEarlierRound(*state, *roundFile));
  }
  return input;
}

}  // namespace palvio::web
