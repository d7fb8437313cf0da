// A first round paired by halves: the top half of the order against the bottom half, 1
// against n/2 + 1, 2 against n/2 + 2, ..., the first named black on odd boards and the second
// on even ones. The withdrawn block and the bye are placed as the Swiss engine places them:
// the bye plays the last active entrant, and neither takes part in the halves.
#pragma once

#include <optional>

#include "pairing/swiss.h"

namespace palvio::pairing {

// The round by halves. A board whose two entrants are forbidden to meet takes the partner of
// the first later board with which both boards become allowed; when no board offers one,
// the Swiss engine pairs the round.
std::optional<PairingSlots> pairFirstRoundByHalves(const SwissField& field);

}  // namespace palvio::pairing
