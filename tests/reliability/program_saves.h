// Every save of the program, as the crash and I/O-error tests drive it: the directory it starts
// from, what the program holds in memory when the director starts it, the keys typed, and
// the save itself. Saves made by screens run with the disk-error prompt installed, as in the
// interactive run; the batch runs without it.
#pragma once

#include "fixtures/tournament_value.h"
#include "session/entrants.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/round_file.h"
#include "fixtures/memory_dir.h"
#include "fixtures/tournament_files.h"
#include "platform/headless_terminal.h"
#include "reliability/sample_files.h"
#include "reliability/save_checks.h"
#include "reliability/save_rig.h"
#include "screens/registration/entry_screen.h"
#include "session/intrat_run.h"
#include "session/leaving.h"
#include "session/load_tournament.h"
#include "session/pair_next_round.h"
#include "session/rating_run.h"
#include "session/result_entry.h"
#include "session/session.h"
#include "session/withdrawal.h"

namespace palvio::reliability {

struct ProgramSave {
  std::string_view name;
  std::vector<SampleFile> files;  // the directory before the save
  // What the program holds and the keys typed when the save starts; made before any fault.
  std::function<void(SaveRig&)> prepare;
  // The save. True when it tells the director it is done.
  std::function<bool(SaveRig&)> run;
  bool interactive = true;  // under the disk-error prompt; false for a batch run
  // Whatever the outcome, the state in memory is the one loading the files gives, so that
  // the screens show only what is on disk.
  bool memoryMatchesDisk = true;
  // A batch run started again after a crash ends as one that was never stopped.
  bool rerunCompletes = false;
  // Files the save rewrites after the point where it tells the director it is done; a failure
  // there is told by the disk-error prompt alone, and the file then stays as it was.
  std::vector<std::string> afterwards{};
  // Files the save rewrites while the director types, before it is done, and deletes once it
  // is: a crash may leave any whole version of them, and a failed deletion is told by the
  // disk-error prompt alone (the draft left then holds the scores just stored).
  std::vector<std::string> workFiles{};
  // The command saves on its way, before its last save (the roster as the list grows, the
  // random order of round 1, a new cycle): a failure after such a save leaves it standing.
  bool savesOnTheWay = false;
};

inline void PrintTo(const ProgramSave& save, std::ostream* out) {
  *out << save.name;
}

// The files of a sample without some of them.
inline std::vector<SampleFile> without(std::vector<SampleFile> files,
                                       std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    std::erase_if(files, [&](const SampleFile& file) { return file.name == name; });
  return files;
}

inline void loadState(SaveRig& rig) {
  session::loadTournament(*rig.state, rig.files);
}

// The tournament as the entry screen leaves it: the field complete, ready for round 1.
inline void loadRegisteredField(SaveRig& rig) {
  loadState(rig);
  rig.state->resultsComplete = 1;
}

// Key words of the headless script ("Enter", "Down" ...); a single character is typed.
inline void typeKeys(SaveRig& rig, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (word.size() == 1)
      rig.terminal.type(word);
    else
      rig.terminal.press(word);
  }
}

// The entry list run to its end; false while it is still on screen, which it is left only
// through a save that went through.
inline bool listLeft(SaveRig& rig) {
  try {
    session::enterEntrants(rig.console, *rig.state, rig.files, rig.lookup);
  } catch (const platform::ScriptExhausted&) {
    rig.stillInScreen = true;
    return false;
  }
  return true;
}

inline bool pairNext(SaveRig& rig) {
  const int round = rig.state->currentRound + 1;
  session::PublishedSite published;
  session::pairNextRound(rig.console, *rig.state, rig.files, rig.printer, rig.clock, published);
  return rig.state->lastRound == round;
}

// Scores for every game of the round, RETURN, and ESC from the standings shown after saving.
inline void typeScores(SaveRig& rig, std::string_view digits) {
  rig.terminal.type(digits);
  typeKeys(rig, {"Enter", "Esc"});
}

inline bool resultsStored(SaveRig& rig) {
  return rig.state->resultsComplete == 1;
}

inline bool ratingRunCompletes(SaveRig& rig) {
  rig.exitStatus = session::runRatingCalculation(rig.plain, rig.files, rig.memory);
  return rig.exitStatus == 0 &&
         rig.plain.output().find("Calcolo Rating Completato!") != std::string::npos;
}

inline bool exportCompletes(SaveRig& rig) {
  rig.exitStatus = session::runInternationalExport(rig.plain, rig.files);
  return rig.exitStatus == 0;
}

inline std::vector<ProgramSave> programSaves() {
  palvio::testing::MemoryDir scratch;
  platform::DataDir scratchFiles = scratch.files();
  const SampleReports reports = swissSampleReports(scratchFiles);
  const SampleFile ratingReport{"Rating.TXT", reports.rating};
  const SampleFile resultsReport{"Risult.TXT", reports.results};
  // Played with the program, the Swiss tournament has the reports of its round 2.
  SampleTournament swiss = swissSample();
  swiss.files.insert(swiss.files.end(), {ratingReport, resultsReport});
  const std::vector<SampleFile> swissPlayed = without(swiss.files, {"Turno.003"});
  const std::vector<SampleFile> swissField = {
      sampleFile(swiss, "Palvio1.Dat"), {"Palvio2.Dat", testing::withdrawalFile(1, {{5, 0}})}};
  std::vector<SampleFile> teamFirstRound = without(teamSample().files, {"Turno.002"});
  std::ranges::find(teamFirstRound, "Palvio3.Dat", &SampleFile::name)->bytes = cycleTable({1, 1});
  const SampleFile database{"Palvio.DBA", std::string(kPlayerDatabase)};
  const SampleFile oldBackup{"Palvio.DBK", "Ultimo Torneo : CAMPIONATO 1997\r\n\r\n"};
  const SampleFile registry{"Palvio2.DBA", std::string(kNumberRegistry)};
  const auto typeDate = [](SaveRig& rig) { rig.plain = platform::StringConsole(" 01021999"); };

  return {
      {.name = "registration",
       .files = swissField,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             // To the BYE's row, past it to a new one, a sixth player, and out of the list.
             typeKeys(rig, {"Enter", "Down", "Down", "Down", "Down", "Down", "Enter"});
             rig.terminal.type("GRIGI LUIGI");
             typeKeys(rig, {"Enter", "Esc"});
           },
       .run =
           [](SaveRig& rig) {
             return listLeft(rig) && rig.state->entrantCount == 6 &&
                    rig.state->byeMode == core::ByeMode::kNone;
           },
       .savesOnTheWay = true},
      {.name = "late_entry",
       .files = swissPlayed,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             // After round 2: past the BYE's row to a new one, a late player with a draw's
             // point for each round missed.
             typeKeys(rig, {"Enter", "Down", "Down", "Down", "Down", "Down", "Enter"});
             rig.terminal.type("GRIGI LUIGI");
             typeKeys(rig, {"Enter", "Esc", "S"});
           },
       .run =
           [](SaveRig& rig) {
             // The late player and a second BYE after him.
             return listLeft(rig) && rig.state->entrantCount == 8 &&
                    rig.state->roundFields.size() == 2;
           },
       .afterwards = {"Rating.TXT", "Risult.TXT"}},
      {.name = "random_first_round",
       .files = swissField,
       .prepare =
           [](SaveRig& rig) {
             loadRegisteredField(rig);
             typeKeys(rig, {"S", "Esc"});
           },
       .run = pairNext,
       .savesOnTheWay = true},
      {.name = "swiss_round",
       .files = swissPlayed,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             typeKeys(rig, {"Esc"});
           },
       .run = pairNext,
       .afterwards = {"Rating.TXT", "Risult.TXT"}},
      {.name = "round_robin_round",
       .files = roundRobinSample().files,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             typeKeys(rig, {"Esc"});
           },
       .run = pairNext,
       .afterwards = {"Rating.TXT", "Risult.TXT"}},
      {.name = "team_round_in_a_new_cycle",
       .files = teamFirstRound,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             // The two teams have met: the round is impossible until a new cycle begins.
             typeKeys(rig, {"S", "Esc"});
           },
       .run = pairNext,
       .afterwards = {"Rating.TXT", "Risult.TXT"},
       .savesOnTheWay = true},
      {.name = "result_entry",
       .files = swiss.files,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             typeScores(rig, "402432326400");
           },
       .run =
           [](SaveRig& rig) {
             session::enterResults(rig.console, *rig.state, rig.files, rig.printer);
             return resultsStored(rig);
           },
       .afterwards = {"Rating.TXT", "Risult.TXT"},
       .workFiles = {"Bozza.003"}},
      {.name = "team_result_entry",
       .files = teamSample().files,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             typeScores(rig, "402430343232");
           },
       .run =
           [](SaveRig& rig) {
             session::enterTeamResults(rig.console, *rig.state, rig.files, rig.printer);
             return resultsStored(rig);
           },
       .afterwards = {"Rating.TXT", "Risult.TXT"},
       .workFiles = {"Bozza.002"}},
      {.name = "correction_after_stepping_back_and_forth",
       .files = swiss.files,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             typeScores(rig, "2143");
           },
       .run =
           [](SaveRig& rig) {
             // Round 2 is corrected from the tournament in memory: the steps read no file.
             session::stepToPreviousRound(*rig.state);
             session::stepToPreviousRound(*rig.state);
             session::stepToNextRound(*rig.state);
             return session::enterResults(rig.console, *rig.state, rig.files, rig.printer);
           },
       .afterwards = {"Rating.TXT", "Risult.TXT"},
       .workFiles = {"Bozza.002"}},
      {.name = "pairing_an_earlier_round",
       .files = swiss.files,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             // Yes to dropping round 3, and out of the list of round 2.
             typeKeys(rig, {"S", "Esc"});
           },
       .run =
           [](SaveRig& rig) {
             session::stepToPreviousRound(*rig.state);
             session::stepToPreviousRound(*rig.state);
             return pairNext(rig);
           },
       .afterwards = {"Rating.TXT", "Risult.TXT"}},
      {.name = "new_cycle",
       .files = swiss.files,
       .prepare = loadState,
       .run =
           [](SaveRig& rig) {
             return session::startNewCycle(*rig.state, rig.files, rig.state->currentRound);
           }},
      {.name = "withdrawal",
       .files = swissPlayed,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             typeKeys(rig, {"Down", "Enter", "S", "Esc"});
           },
       .run =
           [](SaveRig& rig) {
             session::withdrawEntrant(rig.console, *rig.state, rig.files);
             return rig.state->withdrawals.count == 3;
           },
       .afterwards = {"Rating.TXT", "Risult.TXT"}},
      {.name = "withdrawal_from_a_paired_round",
       .files = swiss.files,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             typeKeys(rig, {"Enter", "S", "Esc"});
           },
       .run =
           [](SaveRig& rig) {
             session::withdrawEntrant(rig.console, *rig.state, rig.files);
             return rig.state->withdrawals.count == 3;
           },
       .afterwards = {"Rating.TXT", "Risult.TXT"}},
      {.name = "return",
       .files = swissPlayed,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             typeKeys(rig, {"Down", "Down", "Down", "Enter", "S", "Esc"});
           },
       .run =
           [](SaveRig& rig) {
             session::withdrawEntrant(rig.console, *rig.state, rig.files);
             return rig.state->withdrawals.terms[1].returnRound == 3;
           },
       .afterwards = {"Rating.TXT", "Risult.TXT"}},
      {.name = "absence",
       .files = swissPlayed,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             typeKeys(rig, {"Down", "A", "S", "S", "Esc"});
           },
       .run =
           [](SaveRig& rig) {
             session::withdrawEntrant(rig.console, *rig.state, rig.files);
             return rig.state->withdrawals.count == 3;
           },
       .afterwards = {"Rating.TXT", "Risult.TXT"}},
      {.name = "leaving_with_deletion",
       .files = swiss.files,
       .prepare =
           [](SaveRig& rig) {
             loadState(rig);
             session::stepToPreviousRound(*rig.state);
             session::stepToPreviousRound(*rig.state);
             typeKeys(rig, {"S"});
           },
       .run =
           [](SaveRig& rig) {
             session::Session session{rig.console, *rig.state, rig.files, rig.printer, rig.clock};
             session::offerToDropLaterRounds(session);
             // Looked at past the faults, which would make any file seem gone.
             const platform::DataDir disk(rig.files.directory(), rig.files.fileSystem());
             return !disk.exists(core::roundFileName(2)) && !disk.exists(core::roundFileName(3));
           },
       .memoryMatchesDisk = false},
      {.name = "rating_run",
       .files = {ratingReport, database, oldBackup},
       .prepare = typeDate,
       .run = ratingRunCompletes,
       .interactive = false,
       .memoryMatchesDisk = false,
       .rerunCompletes = true},
      {.name = "rating_run_first_database",
       .files = {ratingReport},
       .prepare = typeDate,
       .run = ratingRunCompletes,
       .interactive = false,
       .memoryMatchesDisk = false,
       .rerunCompletes = true},
      {.name = "export",
       .files = {resultsReport, registry},
       .prepare = [](SaveRig&) {},
       .run = exportCompletes,
       .interactive = false,
       .memoryMatchesDisk = false,
       .rerunCompletes = true},
      {.name = "export_new_registry",
       .files = {resultsReport},
       .prepare = [](SaveRig&) {},
       .run = exportCompletes,
       .interactive = false,
       .memoryMatchesDisk = false,
       .rerunCompletes = true},
  };
}

inline void layFiles(SaveRig& rig, const FileMap& files) {
  for (const auto& [name, bytes] : files) rig.dir.write(name, bytes);
}

// A save run once without faults: its calls, and every version of the files it went through.
struct CleanRun {
  FileMap before;
  FileMap after;
  palvio::testing::CallRecorder calls;
  FileVersions versions;
  bool done = false;
};

inline CleanRun runClean(const ProgramSave& save) {
  CleanRun clean;
  clean.before = asFileMap(save.files);
  SaveRig rig;
  layFiles(rig, clean.before);
  save.prepare(rig);
  VersionRecorder recorder(rig.dir);
  rig.files.setFaultInjector(&recorder);
  clean.done = save.run(rig);
  rig.files.setFaultInjector(nullptr);
  clean.after = dataFiles(rig.dir);
  recorder.versions.add(clean.after);
  clean.calls = recorder.calls;
  clean.versions = recorder.versions;
  return clean;
}

}  // namespace palvio::reliability
