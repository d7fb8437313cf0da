#include "pairing/pair_next_round.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "console/key_line.h"
#include "console/yes_no_key.h"
#include "core/data_files.h"
#include "core/round_draft.h"
#include "pairing/limit_notice.h"
#include "pairing/pair_round.h"
#include "pairing/pairing_lines.h"
#include "pairing/pairings_screen.h"
#include "pairing/shuffle.h"
#include "pairing/team_boards.h"

namespace palvio::pairing {

namespace {

using platform::Screen;

// Everything pairNextRound works with, so that its steps and its nested run share one name.
struct PairingDesk {
  console::Console& console;
  core::TournamentState& state;
  platform::DataDir& files;
  platform::PrinterPort& printer;
  platform::Clock& clock;
};

void drawStatusLine(Screen& screen) {
  // Padded to 60 characters over whatever the line held before.
  console::putKeyHint(screen, 17, "S ", 19,
                      "- Stampa Accoppiamenti                                      ");
}

void openPairingWindows(console::Console& console) {
  console::openWindow(console, 2, 3, 78, 24, "Accoppiamenti", platform::kBlue);
  console::openWindow(console, 29, 10, 52, 14, "ELABORAZIONE", platform::kBlack);
  console.screen.gotoXY(4, 2);
  console.screen.setTextColor(platform::kWhite | platform::kBlink);
  console.screen.cputs("ATTENDERE PREGO");
}

console::Answer askRandomFirstRound(console::Console& console) {
  console::openWindow(console, 25, 10, 56, 14, "Tipo Accoppiamento", platform::kBlack);
  console.screen.gotoXY(4, 2);
  console.screen.setTextColor(platform::kWhite);
  console.screen.cputs("1\xF8 Turno Casuale ? (S/N)");
  return console::readYesNo(console, /*escapeAccepted=*/true);
}

// A first round starts from nothing: the Sonneborn-Berger is left as it is.
void clearFirstRoundStandings(core::TournamentState& state) {
  for (int i = 0; i < core::tableEntrantCount(state); ++i) {
    core::StandingsEntry& entry = state.standings[static_cast<std::size_t>(i)];
    entry.points = entry.discBalance = entry.buchholz = entry.lowestOpponentPoints = 0;
  }
}

// The question of round 1, with its window closed again. False when the command ends here:
// ESC, or a random order that could not be saved. A saved order goes into `before` too,
// since the roster file holds it whatever happens to the round.
bool settleFirstRound(PairingDesk& desk, core::TournamentState& before) {
  const console::Answer answer = askRandomFirstRound(desk.console);
  bool goOn = answer != console::Answer::kEscape;
  if (answer == console::Answer::kYes) {
    shuffleEntrants(desk.state, desk.clock);
    goOn = saveRosterFile(desk.state, desk.files);
    if (goOn) before.roster = desk.state.roster;
  }
  if (goOn) clearFirstRoundStandings(desk.state);
  console::closeWindow(desk.console);
  return goOn;
}

void clearPairs(core::TournamentState& state) {
  for (int i = 0; i < pairCount(state); ++i)
    state.pairings[static_cast<std::size_t>(i)].black =
        state.pairings[static_cast<std::size_t>(i)].white = 0;
}

void markResultsNotEntered(core::TournamentState& state) {
  for (core::PairingRecord& record : state.pairings) {
    record.blackDiscs = {'.', '.', '\0'};
    record.whiteDiscs = {'.', '.', '\0'};
  }
}

// The cycles after the current one began in rounds this pairing replaces. Word 0 names the
// current cycle again as the latest one: after stepping back over the start of a cycle and
// pairing again, the file would otherwise still name the forgotten cycle, whose first round
// now reads 0, and the next start-up would take that cycle as the current one (a round robin
// would then pair from the wrong row of its table).
void forgetLaterCycles(core::TournamentState& state) {
  const int cycle = std::clamp<int>(state.currentCycle, 1, core::kMaxCycles);
  state.currentCycle = static_cast<std::int16_t>(cycle);
  for (int k = cycle + 1; k < core::kCycleWords; ++k)
    state.cycleStarts[static_cast<std::size_t>(k)] = 0;
  state.cycleStarts[0] = static_cast<std::int16_t>(cycle);
}

// Puts Palvio3.Dat back as it was: its old bytes, or no file. One that was there but could not
// be read stays as just stored, rather than lost. The failure that led here is being reported
// already, so a failure here adds nothing.
void restoreCycleFile(platform::DataDir& files, const platform::ReadResult& old) {
  if (old)
    std::ignore = files.replaceFile(core::kCycleFile, *old);
  else if (old.missing())
    std::ignore = files.removeFile(core::kCycleFile);
}

// Stores round currentRound as just paired. The round file is written before the later
// rounds are deleted, so a failed save leaves them all; its replacement is atomic, so the old
// file of the round itself needs no deletion. False when the cycle table or the round file
// could not be saved; the cycle file is then as it was.
bool storePairedRound(core::TournamentState& state, platform::DataDir& files) {
  markResultsNotEntered(state);
  // Result entry would fill the boards from the team matches at its opening; filling them
  // now keeps the players of an earlier round out of the file.
  if (state.teamMode != 0) fillTeamBoardRecords(state);
  state.lastRound = state.currentRound;
  forgetLaterCycles(state);
  const platform::ReadResult oldCycleFile = files.readFile(core::kCycleFile);
  if (!core::saveCycleTable(state, files)) return false;
  if (!core::writeRoundFile(state, files, state.currentRound)) {
    restoreCycleFile(files, oldCycleFile);
    return false;
  }
  // The round is stored; a later round that cannot be deleted stays behind, and the
  // disk-error prompt has told the director so. Scores typed for the old round R go with it.
  std::ignore = core::deleteRoundDraft(files, state.currentRound);
  std::ignore = core::deleteRoundFiles(files, state.currentRound + 1);
  return true;
}

// Only an unpairable field (odd, or fewer than two) fails in the first round of a cycle,
// where every pair may meet; a further cycle would fail the same way.
bool roundBeginsCurrentCycle(const core::TournamentState& state, int round) {
  const int cycle = state.currentCycle;
  return cycle >= 1 && cycle <= core::kMaxCycles &&
         state.cycleStarts[static_cast<std::size_t>(cycle)] == round;
}

void pairAndShowRound(PairingDesk& desk);

// The dialog after an impossible Swiss round; "Accoppiamenti" and "ELABORAZIONE" are open
// and currentRound is the round that failed.
void answerImpossibleRound(PairingDesk& desk, const core::TournamentState& before) {
  console::Console& console = desk.console;
  const int round = desk.state.currentRound;
  console::openWindow(console, 23, 10, 58, 14, "ACCOPPIAMENTO IMPOSSIBILE !!", platform::kBlack);
  desk.state.currentRound = static_cast<std::int16_t>(round - 1);
  console.screen.setTextColor(platform::kWhite);
  console.screen.gotoXY(3, 2);
  console.screen.cputs("Si vuole comunque continuare");
  console.screen.gotoXY(3, 3);
  console.screen.cputs("il torneo ? (S/N)");
  const bool goOn = console::readYesNo(console, /*escapeAccepted=*/false) == console::Answer::kYes;
  console::closeWindow(console);
  console::closeWindow(console);

  // The failed attempt cleared the pairs of the round shown; the state before it has them.
  desk.state = before;
  if (!goOn || roundBeginsCurrentCycle(desk.state, round)) {
    desk.state.resultsComplete = 0;
  } else if (desk.state.currentCycle >= core::kMaxCycles) {
    showLimitNotice(console, Limit::kCycles);
  } else if (startNewCycle(desk.state, desk.files, round)) {
    pairAndShowRound(desk);
  }
}

void pairAndShowRound(PairingDesk& desk) {
  console::Console& console = desk.console;
  core::TournamentState& state = desk.state;
  if (state.currentRound >= core::kMaxRounds) {
    showLimitNotice(console, Limit::kRounds);
    return;
  }
  auto before = std::make_unique<core::TournamentState>(state);
  drawStatusLine(console.screen);
  openPairingWindows(console);
  const int round = ++state.currentRound;

  if (round == 1 && !settleFirstRound(desk, *before)) {
    console::closeWindow(console);
    state = *before;
    console::closeWindow(console);
    return;
  }

  // The notice stays on screen while the engine works, which may take long.
  console.terminal.refresh();
  clearPairs(state);
  switch (pairRound(state, desk.files)) {
    case RoundOutcome::kPaired:
    case RoundOutcome::kPairedNewLeg:
      break;
    case RoundOutcome::kCycleTableFull:
      console::closeWindow(console);
      showLimitNotice(console, Limit::kCycles);
      state = *before;
      console::closeWindow(console);
      return;
    case RoundOutcome::kImpossible:
      answerImpossibleRound(desk, *before);
      console::closeWindow(console);
      return;
  }

  const bool stored = storePairedRound(state, desk.files);
  console::closeWindow(console);
  if (!stored) {
    state = *before;
    console::closeWindow(console);
    return;
  }
  state.resultsComplete = 0;
  showPairings(console, state, desk.printer);
  console::closeWindow(console);
}

}  // namespace

void pairNextRound(console::Console& console, core::TournamentState& state,
                   platform::DataDir& files, platform::PrinterPort& printer,
                   platform::Clock& clock) {
  // A round paired after an earlier one replaces the rounds played after it.
  if (state.currentRound < state.lastRound &&
      console::askTwoLineQuestion(console, "Cancellare dai files", "i turni successivi ? (S/N)") !=
          console::Answer::kYes)
    return;
  PairingDesk desk{console, state, files, printer, clock};
  pairAndShowRound(desk);
}

bool startNewCycle(core::TournamentState& state, platform::DataDir& files, int round) {
  if (state.currentCycle < 1 || state.currentCycle >= core::kMaxCycles) return false;
  const auto kept = state.cycleStarts;
  const std::int16_t keptCycle = state.currentCycle;
  ++state.currentCycle;
  state.cycleStarts[0] = state.currentCycle;
  state.cycleStarts[static_cast<std::size_t>(state.currentCycle)] =
      static_cast<std::int16_t>(round);
  if (core::saveCycleTable(state, files)) return true;
  state.cycleStarts = kept;
  state.currentCycle = keptCycle;
  return false;
}

}  // namespace palvio::pairing
