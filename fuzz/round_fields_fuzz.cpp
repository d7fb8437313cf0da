// The fields of the rounds played before a late entry, Palvio6.Dat, as found, in each sample
// tournament.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/sample_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  palvio::fuzz::probeSamplesWithFile("round_fields", "Palvio6.Dat",
                                     palvio::fuzz::asBytes(data, size));
  return 0;
}
