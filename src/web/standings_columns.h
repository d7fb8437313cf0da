// The columns of the standings as the standings screen shows them, in its order: points,
// Sonneborn-Berger (round robins only), Buchholz, lowest opponent, disc balance. Shared by the
// standings pages and classifica.csv.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"

namespace palvio::web {

std::vector<std::string> standingsHeaders(bool roundRobin);
// The values of one line, as text: the disc balance with its sign.
std::vector<std::string> standingsValues(const core::StandingsEntry& entry, bool roundRobin);

}  // namespace palvio::web
