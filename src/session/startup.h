// The program's entry: banner, command line, then a batch run or the interactive run on the
// real terminal, the standard streams and the current directory.
#pragma once

namespace palvio::session {

// Returns the exit status: 0 after the usage text, the version line, an interactive run or a
// completed batch run; the batch runs' own status otherwise; 1 when memory runs out anywhere
// (" Memoria Insufficiente !!!") or there is no usable terminal (one line on standard error
// says so).
int runPalvio(int argc, char** argv);

}  // namespace palvio::session
