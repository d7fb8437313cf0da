// Entry point: hands the command line to the start-up sequence.
#include "core/session/startup.h"

int main(int argc, char** argv) {
  return palvio::core::runPalvio(argc, argv);
}
