// The IntRat batch run: turns the results report Risult.TXT into the international table
// IntRat.TXT, giving every player a permanent number in the registry Palvio2.DBA. It talks to
// the director on the plain console and reports trouble there and in its exit status.
#pragma once

#include "platform/files.h"
#include "platform/plain_console.h"

namespace palvio::intrat {

// What the out-of-memory message states for the export: the registry at its limit, 9,999
// lines of 28 bytes.
inline constexpr unsigned long kExportTableBytes = 9999UL * 28;

// The run after the banner and the key wait: " Creazione Tabella per Rating
// Internazionale...", the export, " File IntRat.TXT Creato!". Exit status 0, or 1 when the
// export failed (its message is printed).
int runInternationalExport(platform::PlainConsole& console, platform::DataDir& files);

// Reads Risult.TXT and the registry, shows "Turno %d" beside the cursor as rounds go by, stores
// IntRat.TXT and then the registry's new lines. False, after a message, when Risult.TXT is
// missing, the registry is there but cannot be read, a new player would need a number past
// 9999, or IntRat.TXT or the registry cannot be saved (the registry is then as it was, and so
// is IntRat.TXT as far as the disk allows); also when both were saved but the disk reported an
// error while making them durable.
bool exportInternationalTable(platform::PlainConsole& console, platform::DataDir& files);

}  // namespace palvio::intrat
