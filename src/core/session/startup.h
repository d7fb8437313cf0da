// The program's entry: banner, command line, batch runs or the interactive run.
#pragma once

namespace palvio::core {

int runPalvio(int argc, char** argv);

}  // namespace palvio::core
