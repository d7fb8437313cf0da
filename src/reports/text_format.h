// The printf-style pieces the text reports and the international table are made of, written
// straight into a string: the reports run to thousands of lines after every round, so they
// are built without a format parser.
#pragma once

#include <string>

namespace palvio::reports {

// What "%*d" (or "%+*d" when showSign) prints for value: right-aligned in at least `width`
// columns, wider when the number needs it.
void appendNumber(std::string& out, int value, int width, bool showSign = false);

}  // namespace palvio::reports
