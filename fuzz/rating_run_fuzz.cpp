// The whole CalcRat run, the database update included, from one input: the preamble is what
// is typed at the date prompt, then Rating.TXT, Palvio.DBA, Palvio.DBK or any other file.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "reliability/text_file_probes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const palvio::fuzz::DirectoryInput input =
      palvio::fuzz::splitDirectoryInput(palvio::fuzz::asBytes(data, size));
  palvio::platform::DataDir& files = palvio::fuzz::freshDirectory(input.files);
  palvio::fuzz::requireNoFault("rating_run",
                               palvio::reliability::probeRatingRun(files, input.preamble).fault);
  return 0;
}
