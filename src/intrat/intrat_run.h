// The IntRat batch run: turns the results report Risult.TXT into the international table
// IntRat.TXT, giving every player a permanent number in the registry Palvio2.DBA. It talks to
// the director on the plain console and reports trouble there and in its exit status.
#pragma once

#include "platform/files.h"
#include "platform/plain_console.h"

namespace palvio::intrat {

// The run after the banner and the key wait: " Creazione Tabella per Rating
// Internazionale...", the export, " File IntRat.TXT Creato!". Exit status 0, or 1 when the
// export failed (its message is printed).
int runInternationalExport(platform::PlainConsole& console, platform::DataDir& files);

// Reads Risult.TXT and the registry, shows "Turno %d" beside the cursor as rounds go by, stores
// the registry's new lines and then IntRat.TXT. False, after a message and with no IntRat.TXT
// written, when Risult.TXT is missing, the registry is there but cannot be read, or the
// registry cannot be saved; false too when IntRat.TXT cannot be saved (the numbers given are
// kept: a later run finds them).
bool exportInternationalTable(platform::PlainConsole& console, platform::DataDir& files);

}  // namespace palvio::intrat
