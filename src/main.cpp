// Entry point: hands the command line and the real terminal to the start-up sequence.
#include "platform/system_terminal.h"
#include "session/startup.h"

int main(int argc, char** argv) {
  return palvio::session::runPalvio(
      argc, argv, {palvio::platform::openTerminal, palvio::platform::restoreTerminalNow});
}
