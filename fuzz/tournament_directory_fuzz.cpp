// A whole tournament directory from one input: the preamble is the command line ("S", "I",
// "S I", ...), then every file of the directory, with whatever names and bytes the input holds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "reliability/tournament_probe.h"
#include "session/command_line.h"

namespace {

palvio::reliability::StartMode modeOf(std::string_view commandLine) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < commandLine.size()) {
    const std::size_t end = std::min(commandLine.find_first_of(" \n", start), commandLine.size());
    if (end > start) words.push_back(commandLine.substr(start, end - start));
    start = end + 1;
  }
  const palvio::session::CommandLine line = palvio::session::parseCommandLine(words);
  return {line.teamMode, line.roundRobinMode};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const palvio::fuzz::DirectoryInput input =
      palvio::fuzz::splitDirectoryInput(palvio::fuzz::asBytes(data, size));
  palvio::platform::DataDir& files = palvio::fuzz::freshDirectory(input.files);
  palvio::fuzz::requireNoFault("tournament_directory",
                               palvio::reliability::probeTournament(files, modeOf(input.preamble)));
  return 0;
}
