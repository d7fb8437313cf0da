// The player database Palvio.DBA as found, loaded as the entry screen's list of known names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "registration/name_database.h"
#include "reliability/text_file_probes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  palvio::platform::DataDir& files =
      palvio::fuzz::freshDirectory({{std::string(palvio::registration::kPlayerDatabaseFile),
                                     std::string(palvio::fuzz::asBytes(data, size))}});
  palvio::fuzz::requireNoFault("name_database",
                               palvio::reliability::probeNameDatabase(files).fault);
  return 0;
}
