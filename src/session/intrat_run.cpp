#include "session/intrat_run.h"

#include <string>
#include <string_view>
#include <vector>

#include "intrat/id_registry.h"
#include "intrat/international_export.h"
#include "intrat/international_table.h"
#include "intrat/tournament_numbers.h"
#include "platform/file_group.h"
#include "reports/results_report.h"
#include "reports/text_format.h"

namespace palvio::session {

namespace {

constexpr std::string_view kCreating = " Creazione Tabella per Rating Internazionale...";
constexpr std::string_view kCreated = "\r\n\r\n\r\n File IntRat.TXT Creato!\r\n\r\n";
constexpr std::string_view kResultsMissing = "\r\n\r\n\r\n File Risult.TXT Non Trovato!!!\r\n\r\n";
constexpr std::string_view kRegistryUnreadable =
    "\r\n\r\n\r\n File Palvio2.DBA Non Leggibile!!!\r\n\r\n";
constexpr std::string_view kRecordUnreadable =
    "\r\n\r\n\r\n File Palvio2.DBT Non Leggibile!!!\r\n\r\n";
constexpr std::string_view kRecordNotSaved =
    "\r\n\r\n\r\n Errore di Scrittura del File Palvio2.DBT!!!\r\n\r\n";
constexpr std::string_view kRegistryNotSaved =
    "\r\n\r\n\r\n Errore di Scrittura del File Palvio2.DBA!!!\r\n\r\n";
constexpr std::string_view kTableNotSaved =
    "\r\n\r\n\r\n Errore di Scrittura del File IntRat.TXT!!!\r\n\r\n";
constexpr std::string_view kRegistryFull =
    "\r\n\r\n\r\n File Palvio2.DBA Pieno: Nessun Numero Libero fino al 9999!!!\r\n\r\n";
constexpr std::string_view kTableNotDurable =
    "\r\n\r\n\r\n File IntRat.TXT Scritto, ma il Disco ha Segnalato un Errore\r\n"
    " nel Renderlo Definitivo!!!\r\n\r\n";
constexpr std::string_view kBothNotDurable =
    "\r\n\r\n\r\n File IntRat.TXT e Palvio2.DBA Scritti, ma il Disco ha Segnalato\r\n"
    " un Errore nel Renderli Definitivi!!!\r\n\r\n";

// The counter stands one column after the end of the creation message, on its line; each
// drawing rewrites that line so that it can be redrawn in place.
std::string roundCounter(int counter) {
  std::string drawing = "\r";
  drawing += kCreating;
  drawing += " Turno ";
  reports::appendNumber(drawing, counter, 0);
  return drawing;
}

bool fail(platform::PlainConsole& console, std::string_view message) {
  console.write(message);
  return false;
}

// The export between the two messages of the run: false after a message of its own.
bool exportTable(platform::PlainConsole& console, platform::DataDir& files) {
  const auto results = files.readFile(reports::kResultsReportFile);
  if (!results) return fail(console, kResultsMissing);
  // An unreadable registry is not an empty one: numbers given from it would repeat old ones,
  // and storing it would drop every line it holds.
  const platform::ReadResult registryBytes = files.readFile(intrat::kRegistryFile);
  if (!registryBytes && !registryBytes.missing()) return fail(console, kRegistryUnreadable);
  const std::string_view registryRead = registryBytes ? *registryBytes : std::string_view();
  // The numbers this tournament was given before, beside the registry (beside the file it
  // points to, when it is a link).
  platform::DataDir beside = files.besideTarget(intrat::kRegistryFile);
  const platform::ReadResult recordBytes = beside.readFile(intrat::kTournamentNumbersFile);
  if (!recordBytes && !recordBytes.missing()) return fail(console, kRecordUnreadable);
  const std::string_view recordRead = recordBytes ? *recordBytes : std::string_view();

  const intrat::InternationalExport exported = intrat::exportInternationalTable(
      *results, registryRead, recordRead,
      [&](int counter) { console.counter(roundCounter(counter)); });
  console.finishCounter();
  // Refused before anything is written: a number of five digits could never be found again.
  if (exported.registry.full) return fail(console, kRegistryFull);

  // The table is stored first, then the record of the tournament's numbers, then the registry,
  // whose replacement is the commit point. Until the registry holds the new numbers, a run
  // started again after a crash gives the same numbers and writes the same table; once it
  // holds them, the record lists them again as new. A table naming numbers the registry does
  // not keep must not stay behind, so a failure before the commit point puts it back.
  platform::FileGroup save;
  std::vector<std::string_view> failures;
  save.replace(files, intrat::kInternationalTableFile, exported.table);
  failures.push_back(kTableNotSaved);
  std::string record;
  if (!exported.recordLines.empty()) {
    record = intrat::recordWithAddedLines(recordRead, exported.recordLines);
    save.replace(beside, intrat::kTournamentNumbersFile, record);
    failures.push_back(kRecordNotSaved);
  }
  // The registry is stored whole, through a replacement, so that a crash leaves either the old
  // file or the old file with every new line, never a part of a line.
  const bool newNumbers = !exported.registry.addedLines.empty();
  if (newNumbers) {
    save.replace(files, intrat::kRegistryFile, [&](const platform::ByteSink& sink) {
      intrat::writeRegistryWithAddedLines(registryRead, exported.registry, sink);
    });
    failures.push_back(kRegistryNotSaved);
  }
  if (const auto saved = save.save(); !saved) return fail(console, failures[*saved.failedStep]);
  // All stand, but a power cut could still take them back: the director must know.
  if (!files.changesDurable() || !beside.changesDurable())
    return fail(console, newNumbers ? kBothNotDurable : kTableNotDurable);
  return true;
}

}  // namespace

int runInternationalExport(platform::PlainConsole& console, platform::DataDir& files) {
  console.write("\r\n\r\n\r\n");
  console.write(kCreating);
  if (!exportTable(console, files)) return 1;
  console.write(kCreated);
  return 0;
}

}  // namespace palvio::session
