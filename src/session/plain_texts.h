// The texts of start-up that go to the plain console before any screen is painted: the
// banner, the usage text, the refusal of a second copy, and the hint with its key wait.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/plain_console.h"

namespace palvio::session {

// The banner's version line without its indent; "--version" prints it alone.
inline constexpr std::string_view kVersionLine = "Versione 2.58    -    25-04-1997";

// Bytes an interactive run needs for its tables, as the out-of-memory message states them.
inline constexpr std::uint64_t kInteractiveTableBytes = 80405;

// A batch run refused because the reports do not say what the round files do.
inline constexpr std::string_view kReportsBehindRounds =
    "\r\n\r\n\r\n Rating.TXT e Risult.TXT non corrispondono ai turni del torneo!!!"
    "\r\n Aprire prima il torneo con Palvio, che li ricostruisce.\r\n\r\n";

// Always printed first.
void printBanner(platform::PlainConsole& console);
// The answer to every help switch: the modes and the three batch keywords.
void printUsage(platform::PlainConsole& console);
// Another copy of the program holds the tournament of this directory.
void printDirectoryInUse(platform::PlainConsole& console);
// The hint towards the usage text and "Batti un tasto per entrare nel programma...", then the
// wait for one key (pending keys discarded first). The key, nullopt at end of input.
std::optional<unsigned char> printHintAndWaitKey(platform::PlainConsole& console);

}  // namespace palvio::session
