// The rating run's intake from one input holding Rating.TXT and Palvio.DBA (and any other
// file): every player and opponent looked up in the database, then in the work file.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "reliability/text_file_probes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const palvio::fuzz::DirectoryInput input =
      palvio::fuzz::splitDirectoryInput(palvio::fuzz::asBytes(data, size));
  palvio::platform::DataDir& files = palvio::fuzz::freshDirectory(input.files);
  palvio::fuzz::requireNoFault("rating_intake",
                               palvio::reliability::probeRatingIntake(files).fault);
  return 0;
}
