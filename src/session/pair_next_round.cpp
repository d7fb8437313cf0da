#include "session/pair_next_round.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "console/dialog.h"
#include "console/key_line.h"
#include "console/limit_notice.h"
#include "core/data_files.h"
#include "core/game_result.h"
#include "core/round_draft.h"
#include "core/round_fields.h"
#include "core/round_file.h"
#include "pairing/pair_round.h"
#include "pairing/round_robin.h"
#include "pairing/shuffle.h"
#include "pairing/team_boards.h"
#include "platform/file_group.h"
#include "screens/pairing/pairings_screen.h"
#include "session/forbidden_pairs.h"
#include "session/pairing_change.h"
#include "session/site_refresh.h"
#include "session/tournament_update.h"

namespace palvio::session {

namespace {

using platform::Screen;

// Everything pairNextRound works with, so that its steps and its nested run share one name.
struct PairingDesk {
  console::Console& console;
  core::TournamentState& state;
  platform::DataDir& files;
  platform::PrinterPort& printer;
  platform::Clock& clock;
  PublishedSite& published;
};

constexpr console::Dialog kRandomFirstRound{
    .frame = {25, 10, 56, 14, "Tipo Accoppiamento", platform::kBlack}, .column = 4};

using StandingsTable = decltype(core::TournamentState::standings);

// A first round starts from nothing: the Sonneborn-Berger is left as it is.
StandingsTable firstRoundStandings(const core::TournamentState& state) {
  StandingsTable standings = state.standings;
  for (int i = 0; i < core::tableEntrantCount(state); ++i) {
    core::StandingsEntry& entry = standings[static_cast<std::size_t>(i)];
    entry.points = entry.discBalance = entry.buchholz = entry.lowestOpponentPoints = 0;
  }
  return standings;
}

enum class FirstRound : std::uint8_t { kEscape, kEntryOrder, kRandom, kByHalves };

// "1\xF8 Turno Casuale ? (S/N)" with one more answer: M pairs the round by halves. Extended
// keys are never an answer, as at every (S/N) question.
FirstRound readFirstRoundAnswer(console::Console& console) {
  const std::optional<char> letter = console::readAnswerLetter(console, "SNM");
  if (!letter) return FirstRound::kEscape;
  return *letter == 'S' ? FirstRound::kRandom
                        : (*letter == 'N' ? FirstRound::kEntryOrder : FirstRound::kByHalves);
}

// The question of round 1, its window open until the random order is saved. Nothing when the
// command ends here: ESC, or a random order that could not be saved. A saved order is the
// tournament's at once, since the roster file holds it whatever happens to the round.
std::optional<FirstRound> settleFirstRound(PairingDesk& desk) {
  const console::Window question(desk.console, kRandomFirstRound.frame);
  console::writeDialogLines(desk.console, kRandomFirstRound, {"1\xF8 Turno Casuale ? (S/N)"});
  const FirstRound answer = readFirstRoundAnswer(desk.console);
  if (answer == FirstRound::kEscape) return std::nullopt;
  if (answer == FirstRound::kRandom) {
    const pairing::RosterSlots roster = pairing::shuffledRoster(desk.state, desk.clock);
    const std::optional<std::string> rosterFile = pairing::rosterFileWith(desk.state, roster);
    if (!rosterFile || !desk.files.replaceFile(core::kRosterFile, *rosterFile)) return std::nullopt;
    desk.state.roster = roster;
  }
  return answer;
}

void markResultsNotEntered(pairing::PairingTable& pairings) {
  for (core::PairingRecord& record : pairings)
    core::encodeGameResult(core::GameResult::notEntered(), record);
}

// The cycles after the current one began in rounds this pairing replaces. Word 0 names the
// current cycle again as the latest one: after stepping back over the start of a cycle and
// pairing again, the file would otherwise still name the forgotten cycle, whose first round
// now reads 0, and the next start-up would take that cycle as the current one (a round robin
// would then pair from the wrong row of its table).
void forgetLaterCycles(pairing::RoundTables& tables) {
  const int cycle = std::clamp<int>(tables.currentCycle, 1, core::kMaxCycles);
  tables.currentCycle = static_cast<std::int16_t>(cycle);
  for (int k = cycle + 1; k < core::kCycleWords; ++k)
    tables.cycleStarts[static_cast<std::size_t>(k)] = 0;
  tables.cycleStarts[0] = static_cast<std::int16_t>(cycle);
}

// The tables as round `round` is stored: the new pairs with ".." scores and, in a team event,
// the board records filled from the team matches, which result entry would fill at its
// opening; filling them now keeps the players of an earlier round out of the file.
pairing::RoundTables tablesToStore(const core::TournamentState& state, int round,
                                   const pairing::RoundPairing& paired) {
  pairing::RoundTables tables = tablesWithRound(state, round, paired);
  markResultsNotEntered(tables.pairings);
  if (state.teamMode == core::TeamMode::kTeams)
    pairing::fillTeamBoardRecords(tables.pairings, state.entrantCount);
  forgetLaterCycles(tables);
  return tables;
}

// Saves round `round` as `tables` hold it: the cycle table, then the round file, which is the
// commit point. The round file is written before the later rounds are deleted, so a failed
// save leaves them all; its replacement is atomic, so the old file of the round itself needs
// no deletion. The bytes of the round file, or nullopt when the cycle table or the round file
// could not be saved; the cycle file is then as it was.
std::optional<std::string> storePairedRound(const core::TournamentState& state,
                                            platform::DataDir& files, int round,
                                            const pairing::RoundTables& tables) {
  const std::string cycleFile = core::cycleTableBytes(tables.cycleStarts);
  const std::string roundName = core::roundFileName(round);
  std::string roundFile = core::roundFileBytes(state, tables.pairings, tables.roundRobinMode);
  platform::FileGroup save;
  save.replace(files, core::kCycleFile, cycleFile);
  // The new round is the whole field's: Palvio6.Dat loses any field it kept for a round of that
  // number deleted since, before the round is there to be read by it.
  const std::string fields = core::roundFieldsBytes(state.roundFields);
  const bool fieldsKept = !state.roundFields.empty() || files.exists(core::kRoundFieldsFile);
  if (fieldsKept) save.replace(files, core::kRoundFieldsFile, fields);
  save.replace(files, roundName, roundFile);
  if (!save.save()) return std::nullopt;
  if (fieldsKept && state.roundFields.empty())
    std::ignore = files.removeFile(core::kRoundFieldsFile);
  // Scores typed for the old round R go with it.
  std::ignore = core::deleteRoundDraft(files, round);
  return roundFile;
}

// Only an unpairable field (odd, or fewer than two) fails in the first round of a cycle,
// where every pair may meet; a further cycle would fail the same way.
bool roundBeginsCurrentCycle(const core::TournamentState& state, int round) {
  const int cycle = state.currentCycle;
  return cycle >= 1 && cycle <= core::kMaxCycles &&
         state.cycleStarts[static_cast<std::size_t>(cycle)] == round;
}

void pairAndShowRound(PairingDesk& desk);

// No new cycle is offered: in a new cycle the forbidden pairs would bar the round all the same.
void tellForbiddenPairsBarRound(console::Console& console) {
  console::showNotice(console,
                      {.frame = {23, 10, 58, 14, "ACCOPPIAMENTO IMPOSSIBILE !!", platform::kBlack}},
                      {"Gli incontri vietati rendono", "impossibile il turno !!"});
}

// The dialog after an impossible Swiss round; "Accoppiamenti" and `working` are open and
// `round` is the round that failed, after the current one. The dialog closes `working` too.
void answerImpossibleRound(PairingDesk& desk, int round, console::PleaseWaitNotice& working) {
  console::Console& console = desk.console;
  const bool goOn =
      console::ask(console,
                   {.frame = {23, 10, 58, 14, "ACCOPPIAMENTO IMPOSSIBILE !!", platform::kBlack}},
                   {"Si vuole comunque continuare", "il torneo ? (S/N)"},
                   /*escapeAccepted=*/false) == console::Answer::kYes;
  working.close();

  if (!goOn || roundBeginsCurrentCycle(desk.state, round)) {
    desk.state.pairingDeclined = true;
  } else if (desk.state.currentCycle >= core::kMaxCycles) {
    console::showLimitNotice(console, console::Limit::kCycles);
  } else if (startNewCycle(desk.state, desk.files, round)) {
    pairAndShowRound(desk);
  }
}

void pairAndShowRound(PairingDesk& desk) {
  console::Console& console = desk.console;
  core::TournamentState& state = desk.state;
  if (state.currentRound >= core::kMaxRounds) {
    console::showLimitNotice(console, console::Limit::kRounds);
    return;
  }
  screens::drawPairingsKeyLine(console.screen);
  const console::Window pairingsWindow(console, {2, 3, 78, 24, "Accoppiamenti", platform::kBlue});
  console::PleaseWaitNotice working(console);
  const int round = state.currentRound + 1;

  std::optional<FirstRound> firstRound;
  if (round == 1) {
    firstRound = settleFirstRound(desk);
    if (!firstRound) return;
  }
  std::optional<StandingsTable> firstStandings;
  if (round == 1) firstStandings = firstRoundStandings(state);
  const pairing::RoundBasis basis{round, firstStandings ? *firstStandings : state.standings,
                                  firstRound == FirstRound::kByHalves};

  // The notice stays on screen while the engine works, which may take long.
  console.terminal.refresh();
  const pairing::RoundPairing paired = pairRound(state, basis);
  switch (paired.outcome) {
    case pairing::RoundOutcome::kPaired:
    case pairing::RoundOutcome::kPairedNewLeg:
      break;
    case pairing::RoundOutcome::kCycleTableFull:
      working.close();
      console::showLimitNotice(console, console::Limit::kCycles);
      return;
    case pairing::RoundOutcome::kImpossible:
      answerImpossibleRound(desk, round, working);
      return;
    case pairing::RoundOutcome::kImpossibleForbidden:
      working.close();
      tellForbiddenPairsBarRound(console);
      state.resultsComplete = 0;
      return;
  }

  // A round played before the last late entry is paired again by the whole field: its old file,
  // and the later ones, go first, so that none is ever read by the field of another.
  if (round <= static_cast<int>(state.roundFields.size()) &&
      !dropRoundsAfter(state, desk.files, round - 1)) {
    working.close();
    return;
  }
  const pairing::RoundTables tables = tablesToStore(state, round, paired);
  const std::optional<std::string> stored = storePairedRound(state, desk.files, round, tables);
  working.close();
  if (!stored) return;
  pairing::assignTables(state, tables);
  takeStoredRound(state, round, *stored);
  // The round is stored; a later round that cannot be deleted stays behind, and the
  // disk-error prompt has told the director so.
  std::ignore = dropRoundsAfter(state, desk.files, round);
  keepReportsTrue(state, desk.files);
  state.currentRound = static_cast<std::int16_t>(round);
  if (firstStandings) state.standings = *firstStandings;
  state.resultsComplete = 0;
  // The players find their tables on the site while the director looks at the list.
  refreshPublishedSite(console, desk.files, state, desk.published);
  // The Berger table fixes who meets whom, and with which colours, over the whole leg.
  screens::PairingListCommands commands{
      .editForbidden = [&] { editForbiddenPairs(console, state, desk.files); }, .changePairs = {}};
  if (!pairing::usesBergerTable(state))
    commands.changePairs = [&] { changePairings(console, state, desk.files, desk.published); };
  screens::showPairings(console, state, desk.printer, commands);
}

}  // namespace

void pairNextRound(console::Console& console, core::TournamentState& state,
                   platform::DataDir& files, platform::PrinterPort& printer, platform::Clock& clock,
                   PublishedSite& published) {
  // A round paired after an earlier one replaces the rounds played after it.
  if (state.currentRound < state.lastRound &&
      console::ask(console, console::twoLineQuestion(platform::kBlack),
                   {"Cancellare dai files", "i turni successivi ? (S/N)"},
                   /*escapeAccepted=*/true) != console::Answer::kYes)
    return;
  PairingDesk desk{console, state, files, printer, clock, published};
  pairAndShowRound(desk);
}

bool startNewCycle(core::TournamentState& state, platform::DataDir& files, int round) {
  if (state.currentCycle < 1 || state.currentCycle >= core::kMaxCycles) return false;
  const auto cycle = static_cast<std::int16_t>(state.currentCycle + 1);
  pairing::CycleTable starts = state.cycleStarts;
  starts[0] = cycle;
  starts[static_cast<std::size_t>(cycle)] = static_cast<std::int16_t>(round);
  if (!core::saveCycleTable(starts, files)) return false;
  state.cycleStarts = starts;
  state.currentCycle = cycle;
  return true;
}

}  // namespace palvio::session
