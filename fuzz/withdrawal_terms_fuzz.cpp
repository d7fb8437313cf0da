// The returns and points of the withdrawals, Palvio5.Dat, as found, in each sample tournament.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "fuzz/sample_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  palvio::fuzz::probeSamplesWithFile("withdrawal_terms", "Palvio5.Dat",
                                     palvio::fuzz::asBytes(data, size));
  return 0;
}
