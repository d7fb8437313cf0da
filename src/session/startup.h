// The program's entry: banner, command line, then a batch run or the interactive run on the
// real terminal, the standard streams and the current directory.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/screen.h"
#include "platform/system_terminal.h"

namespace palvio::session {

// The real terminal, which only the executable links: how to take it over, and how to give it
// back at once from anywhere (platform/system_terminal.h).
struct RealTerminal {
  std::function<std::unique_ptr<platform::SystemTerminal>(platform::Screen&, std::string&)> open;
  std::function<void()> restoreNow;
};

// Returns the exit status: 0 after the usage text, the version line, an interactive run or a
// completed batch run; the batch runs' own status otherwise; 1 when memory runs out anywhere
// (" Memoria Insufficiente !!!") or there is no usable terminal (one line on standard error
// says so).
int runPalvio(int argc, char** argv, const RealTerminal& real);

}  // namespace palvio::session
