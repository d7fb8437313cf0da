// The readers of the text files, each run as the program runs it on a directory as found: the
// name list of the entry screen (Palvio.DBA), the rating run's intake (Rating.TXT with its
// look-ups in Palvio.DBA and the work file), the whole rating run with its database update,
// and the international export with its number registry (Risult.TXT, Palvio2.DBA).
//
// Each probe returns the first fault it found (empty when none) and what the run produced, so
// that a test can tell two inputs that must read alike. Shared by the damaged-file tests and
// the fuzz targets; no test framework.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/tournament_state.h"
#include "intrat/id_registry.h"
#include "intrat/international_table.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/plain_console.h"
#include "rating/rating_intake.h"
#include "rating/report_blocks.h"
#include "registration/name_database.h"
#include "reliability/state_checks.h"
#include "reports/results_report.h"
#include "session/intrat_run.h"
#include "session/name_list.h"
#include "session/rating_files.h"
#include "session/rating_run.h"

namespace palvio::reliability {

struct ProbeResult {
  std::string fault;     // empty when everything stayed in range
  std::string produced;  // what the run made of its input
};

inline std::string nameListFault(const registration::NameList& list) {
  if (std::string fault = outOfRange("nameCount", list.nameCount, 0, core::kNameSlots);
      !fault.empty())
    return fault;
  for (int i = 0; i < list.nameCount; ++i)
    if (list.nameDatabase[static_cast<std::size_t>(i)].text[29] != '\0')
      return "known name " + std::to_string(i) + " runs past its field";
  return {};
}

inline ProbeResult probeNameDatabase(platform::DataDir& files) {
  auto list = std::make_unique<registration::NameList>();
  session::loadNameDatabase(*list, files);
  ProbeResult result;
  result.fault = nameListFault(*list);
  // The empty name a final line break gives matches nothing: it is not part of the list shown.
  for (int i = 0; i < list->nameCount && result.fault.empty(); ++i) {
    const core::EntrantName& name = list->nameDatabase[static_cast<std::size_t>(i)];
    if (name.text[0] != '\0') result.produced.append(name.text.data(), name.text.size());
  }
  return result;
}

inline std::string ratingTableFault(const rating::RatingState& state) {
  std::string fault = outOfRange("ratingCount", state.ratingCount, 0, rating::kMaxRatingPlayers);
  for (int i = 0; i < state.ratingCount && fault.empty(); ++i) {
    const rating::PlayerRecord& record = state.ratingTable[static_cast<std::size_t>(i)];
    fault = outOfRange("gameCount", record.gameCount, 0, rating::kMaxGames);
    if (fault.empty()) fault = outOfRange("category", record.category, 0, rating::kLetterS);
    // The record's games are its block's, whose opponents' keys the parsed report keeps.
    const std::size_t firstGame =
        state.reportBlocks ? state.reportBlocks->records[static_cast<std::size_t>(i)].firstGame : 0;
    for (int k = 0; state.reportBlocks && k < record.gameCount && fault.empty(); ++k) {
      const rating::ReportBlocks& blocks = *state.reportBlocks;
      const std::uint32_t opponent = blocks.games[firstGame + static_cast<std::size_t>(k)].opponent;
      if (opponent >= blocks.opponentKeys.size() || blocks.opponentKeys[opponent].back() != '\0')
        fault = "an opponent's key runs past its field";
    }
    if (!fault.empty()) fault = "player " + std::to_string(i) + ": " + fault;
  }
  return fault;
}

// The intake in database mode, then again in work mode against the work file it leads to.
inline ProbeResult probeRatingIntake(platform::DataDir& files) {
  rating::RatingState state;
  state.ratingTable.resize(rating::kMaxRatingPlayers);
  ProbeResult result;
  if (session::openRatingFiles(state, files) != session::RatingFiles::kRead) return result;
  if (rating::loadRatingReport(state, rating::LookupMode::kDatabase) ==
      rating::IntakeEnd::kAlreadyComputed)
    return result;
  result.fault = ratingTableFault(state);
  if (!result.fault.empty()) return result;
  rating::writeWorkFile(state);
  rating::loadRatingReport(state, rating::LookupMode::kWork);
  result.fault = ratingTableFault(state);
  result.produced = state.workFile;
  return result;
}

// The memory report of a run that never runs short.
class AmpleMemory final : public platform::MemoryInfo {
 public:
  std::uint64_t largestFreeBlock() override { return 1u << 20; }
};

// The whole CalcRat run with the date typed as `dateKeys`. Whatever it answers, Palvio.DBA is
// never lost: a completed run leaves the previous database in Palvio.DBK, any other leaves
// both files as they were.
inline ProbeResult probeRatingRun(platform::DataDir& files,
                                  std::string_view dateKeys = " 01021999") {
  const std::optional<std::string> database = files.readFile(session::kDatabaseFile).bytes();
  const std::optional<std::string> backup = files.readFile(session::kBackupFile).bytes();
  platform::StringConsole console{std::string(dateKeys)};
  AmpleMemory memory;
  const int status = session::runRatingCalculation(console, files, memory);
  const std::optional<std::string> newDatabase = files.readFile(session::kDatabaseFile).bytes();
  const std::optional<std::string> newBackup = files.readFile(session::kBackupFile).bytes();
  const bool completed = console.output().find("Calcolo Rating Completato!") != std::string::npos;

  ProbeResult result;
  result.produced = console.output() + newDatabase.value_or("(no database)");
  if (status != 0 && status != 1)
    result.fault = "exit status " + std::to_string(status);
  else if (completed && status != 0)
    result.fault = "a completed run ended with status 1";
  else if (completed && (!newDatabase || !newDatabase->starts_with("Ultimo Torneo : ")))
    result.fault = "the new database has no header";
  else if (completed && database && newBackup != database)
    result.fault = "Palvio.DBK is not the previous database";
  else if (!completed && (newDatabase != database || newBackup != backup))
    result.fault = "a run that did not complete changed the database";
  return result;
}

// The IntRat run. The registry only ever grows by whole lines at its end, the table is written
// with LF line ends only, and a run that fails (Risult.TXT missing, or the registry full)
// leaves both files as they were.
inline ProbeResult probeExport(platform::DataDir& files) {
  const std::optional<std::string> registry = files.readFile(intrat::kRegistryFile).bytes();
  const std::optional<std::string> oldTable =
      files.readFile(intrat::kInternationalTableFile).bytes();
  const bool hadResults = files.exists(reports::kResultsReportFile);
  platform::StringConsole console;
  const int status = session::runInternationalExport(console, files);
  const std::optional<std::string> table = files.readFile(intrat::kInternationalTableFile).bytes();
  const std::optional<std::string> newRegistry = files.readFile(intrat::kRegistryFile).bytes();

  const std::string old = registry.value_or("");
  const std::string grown = newRegistry.value_or("");
  ProbeResult result;
  result.produced = table.value_or("(no table)");
  if (grown.starts_with(old)) {
    // The lines given, without the line end put after an unended last line.
    std::string_view added = std::string_view(grown).substr(old.size());
    if (added.starts_with('\n') && !old.empty()) added.remove_prefix(1);
    result.produced += "|" + std::string(added);
  }
  // A registry whose numbers reach 9999 has none left to give: refused, nothing written.
  const bool full = console.output().find(" File Palvio2.DBA Pieno") != std::string::npos;
  if (status != (hadResults && !full ? 0 : 1))
    result.fault = "exit status " + std::to_string(status);
  else if (status != 0 && (table != oldTable || newRegistry != registry))
    result.fault = "a failed export changed its files";
  else if (status == 0 && (!table || table->find('\r') != std::string::npos))
    result.fault = "the table is missing or has CR line ends";
  else if (!grown.starts_with(old))
    result.fault = "the registry lost or changed lines it held";
  else if (grown.size() > old.size() && grown.back() != '\n')
    result.fault = "the registry ends inside a line";
  return result;
}

// Whether the intake meets a player's name line, where it asks whether the tournament was
// rated before: in the blocks it reads, up to the first one the report's end cuts off.
inline bool intakeMeetsAName(std::string_view report) {
  for (const rating::ReportRecord& record : rating::parseRatingReport(report).records) {
    if (record.hasName) return true;
    if (!record.closed) break;
  }
  return false;
}

// The rating run, then the same run again on what it left: a run that met a player's name is
// refused the second time, whatever the database's history files held, so that no tournament
// is rated twice. (A report whose blocks have no name line is never asked, as always.)
inline ProbeResult probeRatingRunAgain(platform::DataDir& files,
                                       std::string_view dateKeys = " 01021999") {
  const std::optional<std::string> report = files.readFile(session::kReportFile).bytes();
  // Whether a run's printing (what it produced before the database it left) says it completed.
  const auto completed = [&](const ProbeResult& run) {
    const std::size_t database =
        files.readFile(session::kDatabaseFile).bytes().value_or("(no database)").size();
    return run.produced.substr(0, run.produced.size() - std::min(database, run.produced.size()))
               .find("Calcolo Rating Completato!") != std::string::npos;
  };
  ProbeResult first = probeRatingRun(files, dateKeys);
  if (!first.fault.empty() || !completed(first) || !report || !intakeMeetsAName(*report))
    return first;
  ProbeResult second = probeRatingRun(files, dateKeys);
  if (second.fault.empty() && completed(second)) second.fault = "a tournament was rated twice";
  second.produced = first.produced + second.produced;
  return second;
}

// The export, then the same export again: a run that wrote its table writes the same table the
// second time, new players included, and gives no number again.
inline ProbeResult probeExportAgain(platform::DataDir& files) {
  ProbeResult first = probeExport(files);
  const std::optional<std::string> table = files.readFile(intrat::kInternationalTableFile).bytes();
  const std::optional<std::string> registry = files.readFile(intrat::kRegistryFile).bytes();
  platform::StringConsole console;
  if (!first.fault.empty() || !table || session::runInternationalExport(console, files) != 0)
    return first;
  if (files.readFile(intrat::kInternationalTableFile).bytes() != table)
    first.fault = "the export run again wrote another table";
  else if (files.readFile(intrat::kRegistryFile).bytes() != registry)
    first.fault = "the export run again gave numbers again";
  return first;
}

}  // namespace palvio::reliability
