#include "intrat/intrat_run.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "intrat/id_registry.h"
#include "intrat/international_table.h"
#include "intrat/tournament_numbers.h"
#include "reports/results_report.h"
#include "reports/text_format.h"

namespace palvio::intrat {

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

// A file the export wrote before a later save failed, put back as it was read; when that fails
// too, the message is all there is left to do.
void putBack(platform::DataDir& files, std::string_view name, const platform::ReadResult& old) {
  if (old)
    std::ignore = files.replaceFile(name, *old);
  else if (old.missing())
    std::ignore = files.removeFile(name);
}

bool fail(platform::PlainConsole& console, std::string_view message) {
  console.write(message);
  return false;
}

}  // namespace

bool exportInternationalTable(platform::PlainConsole& console, platform::DataDir& files) {
  const auto results = files.readFile(reports::kResultsReportFile);
  if (!results) return fail(console, kResultsMissing);
  // An unreadable registry is not an empty one: numbers given from it would repeat old ones,
  // and storing it would drop every line it holds.
  const platform::ReadResult registryBytes = files.readFile(kRegistryFile);
  if (!registryBytes && !registryBytes.missing()) return fail(console, kRegistryUnreadable);

  const std::string_view registryRead = registryBytes ? *registryBytes : std::string_view();
  // The numbers this tournament was given before, beside the registry (beside the file it
  // points to, when it is a link).
  platform::DataDir beside = files.besideTarget(kRegistryFile);
  const platform::ReadResult recordBytes = beside.readFile(kTournamentNumbersFile);
  if (!recordBytes && !recordBytes.missing()) return fail(console, kRecordUnreadable);
  const std::string_view recordRead = recordBytes ? *recordBytes : std::string_view();
  TournamentNumbers given(recordRead, resultsTitle(*results));

  // The names the table asks for do not depend on the numbers it gets: a first reading of the
  // report collects them, so that only their lines of the registry are indexed.
  std::vector<std::string> names;
  buildInternationalTable(
      *results,
      [&](std::string_view name) {
        names.emplace_back(name);
        return InternationalNumber{};
      },
      [](int) {});
  // Each once: the index of the names asked must stay small enough to be in the cache.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  IdRegistry registry = indexIdRegistry(registryRead, names);
  const std::string table = buildInternationalTable(
      *results, [&](std::string_view name) { return given.numberOf(registry, name); },
      [&](int counter) { console.counter(roundCounter(counter)); });
  console.finishCounter();
  // Refused before anything is written: a number of five digits could never be found again.
  if (registry.full) return fail(console, kRegistryFull);

  // The table is stored first, then the record of the tournament's numbers, then the registry,
  // whose replacement is the commit point. Until the registry holds the new numbers, a run
  // started again after a crash gives the same numbers and writes the same table; once it
  // holds them, the record lists them again as new. Once the registry is stored nothing is
  // undone.
  const platform::ReadResult oldTable = files.readFile(kInternationalTableFile);
  // A table naming numbers the registry does not keep must not stay behind.
  const auto putTableBack = [&] { putBack(files, kInternationalTableFile, oldTable); };
  if (!files.replaceFile(kInternationalTableFile, table)) return fail(console, kTableNotSaved);
  const bool newRecord = !given.addedLines().empty();
  if (newRecord &&
      !beside.replaceFile(kTournamentNumbersFile, recordWithAddedLines(recordRead, given))) {
    putTableBack();
    return fail(console, kRecordNotSaved);
  }
  // The registry is stored whole, through a replacement, so that a crash leaves either the old
  // file or the old file with every new line, never a part of a line.
  const bool newNumbers = !registry.addedLines.empty();
  const auto registryWritten = [&](const platform::ByteSink& sink) {
    writeRegistryWithAddedLines(registryRead, registry, sink);
  };
  if (newNumbers && !files.replaceFile(kRegistryFile, registryWritten)) {
    putTableBack();
    if (newRecord) putBack(beside, kTournamentNumbersFile, recordBytes);
    return fail(console, kRegistryNotSaved);
  }
  // Both stand, but a power cut could still take them back: the director must know.
  if (!files.changesDurable() || !beside.changesDurable())
    return fail(console, newNumbers ? kBothNotDurable : kTableNotDurable);
  return true;
}

int runInternationalExport(platform::PlainConsole& console, platform::DataDir& files) {
  console.write("\r\n\r\n\r\n");
  console.write(kCreating);
  if (!exportInternationalTable(console, files)) return 1;
  console.write(kCreated);
  return 0;
}

}  // namespace palvio::intrat
