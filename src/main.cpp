// Entry point: hands the command line to the start-up sequence.
#include "session/startup.h"

int main(int argc, char** argv) {
  return palvio::session::runPalvio(argc, argv);
}
