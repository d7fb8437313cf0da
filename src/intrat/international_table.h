// The international table IntRat.TXT, built from the text of a results report: the title, one
// line per game with the two players' international numbers and the sign of black's result,
// an empty line between rounds, then the players who got a new number (docs/file_formats.md).
// LF line ends only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "intrat/id_registry.h"

namespace palvio::intrat {

inline constexpr std::string_view kInternationalTableFile = "IntRat.TXT";

// The number of a 22-character name, as internationalNumber() gives it.
using NumberLookup = std::function<InternationalNumber(std::string_view name)>;
// Called with the round counter at each round header after the first and at the standings
// header.
using RoundProgress = std::function<void(int counter)>;

// Games are read from the lines between the first round header and the standings header by
// their fixed columns (lines shorter than that read as padded with spaces); a game against the
// BYE is left out and asks no number. Names are looked up in the order they appear, black
// before white.
std::string buildInternationalTable(std::string_view results, const NumberLookup& lookup,
                                    const RoundProgress& progress);

}  // namespace palvio::intrat
