// The fuzz targets of the single tournament files: each input is one file, tried in place of
// that file in every sample tournament (Swiss, round robin, team) and probed as the program
// would use it.
#pragma once

#include <string_view>

namespace palvio::fuzz {

// `name` replaced by `bytes` (added to a sample that has none).
void probeSamplesWithFile(std::string_view target, std::string_view name, std::string_view bytes);

// `bytes` as the file of round 1, and as the file of each sample's last round.
void probeSamplesWithRoundFile(std::string_view target, std::string_view bytes);

}  // namespace palvio::fuzz
