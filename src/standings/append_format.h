// printf-style text appended to a string, for the printouts, which are built whole and then
// handed to the printer at once.
#pragma once

#include <string>

namespace palvio::standings {

void appendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace palvio::standings
