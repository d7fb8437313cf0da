// The fixed Italian texts of the F1 help windows, one per screen, in CP437.
#pragma once

#include <span>

namespace palvio::console {

struct HelpLine {
  int row;  // row inside the help window; row 1 is the heading
  const char* text;
};

// The lines of help context `context` (see showHelp); empty for an unknown context.
std::span<const HelpLine> helpText(int context, bool teamMode);

}  // namespace palvio::console
