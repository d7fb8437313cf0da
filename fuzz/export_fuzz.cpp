// The IntRat run from one input holding Risult.TXT and the number registry Palvio2.DBA (and
// any other file).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "reliability/text_file_probes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const palvio::fuzz::DirectoryInput input =
      palvio::fuzz::splitDirectoryInput(palvio::fuzz::asBytes(data, size));
  palvio::platform::DataDir& files = palvio::fuzz::freshDirectory(input.files);
  palvio::fuzz::requireNoFault("export", palvio::reliability::probeExport(files).fault);
  return 0;
}
