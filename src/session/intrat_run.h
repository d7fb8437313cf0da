// The IntRat batch run: turns the results report Risult.TXT into the international table
// IntRat.TXT, giving every player a permanent number in the registry Palvio2.DBA. It talks to
// the director on the plain console and reports trouble there and in its exit status.
#pragma once

#include "platform/files.h"
#include "platform/plain_console.h"

namespace palvio::session {

// What the out-of-memory message states for the export: the registry at its limit, 9,999
// lines of 28 bytes.
inline constexpr unsigned long kExportTableBytes = 9999UL * 28;

// The run after the banner and the key wait: " Creazione Tabella per Rating
// Internazionale...", then Risult.TXT and the registry read, "Turno %d" shown beside the cursor
// as rounds go by, IntRat.TXT and the registry's new lines stored, and " File IntRat.TXT
// Creato!". Exit status 0, or 1 after a message when Risult.TXT is missing, the registry or the
// record of the tournament's numbers is there but cannot be read, a new player would need a
// number past 9999, or a file cannot be saved (the files are then as they were, as far as the
// disk allows); also when all were saved but the disk reported an error while making them
// durable.
int runInternationalExport(platform::PlainConsole& console, platform::DataDir& files);

}  // namespace palvio::session
