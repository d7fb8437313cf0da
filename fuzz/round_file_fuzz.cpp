// A round file as found, as the first and as the last round of each sample tournament.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/sample_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  palvio::fuzz::probeSamplesWithRoundFile("round_file", palvio::fuzz::asBytes(data, size));
  return 0;
}
