// The export twice from one input holding Risult.TXT, the registry Palvio2.DBA, the record of
// the numbers each tournament was given Palvio2.DBT, or any other file. However the record is
// damaged, the registry only grows by whole lines, and the export run again writes the same
// table and gives no number again.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "reliability/text_file_probes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const palvio::fuzz::DirectoryInput input =
      palvio::fuzz::splitDirectoryInput(palvio::fuzz::asBytes(data, size));
  palvio::platform::DataDir& files = palvio::fuzz::freshDirectory(input.files);
  palvio::fuzz::requireNoFault("tournament_numbers",
                               palvio::reliability::probeExportAgain(files).fault);
  return 0;
}
