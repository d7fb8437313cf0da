// The forbidden pairs Palvio4.Dat as found, in each sample tournament, paired with them.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/sample_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  palvio::fuzz::probeSamplesWithFile("forbidden_pairs", "Palvio4.Dat",
                                     palvio::fuzz::asBytes(data, size));
  return 0;
}
