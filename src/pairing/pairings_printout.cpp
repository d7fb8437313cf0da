/*
 * Builds the whole printout as one string in memory, taking the games and their order from
 * pairingLines and leaving the output to the caller.
 */
#include "pairing/pairings_printout.h"

#include <cstdio>

#include "core/slot_text.h"
#include "pairing/pairing_lines.h"

namespace palvio::pairing {

namespace {

constexpr std::size_t kPrintedNameLength = 23;

void appendName(std::string& out, const core::TournamentState& state, int slot) {
  // Shorter names are not padded, so the score blanks start at a different column from line to
  // line.
  out += core::rosterSlotText(state, slot).substr(0, kPrintedNameLength);
}

}  // namespace

std::string pairingsPrintout(const core::TournamentState& state) {
  char heading[80];
  std::snprintf(heading, sizeof heading,
                "\r\n  *********************** TURNO %2d ***********************\r\n\r\n",
                state.currentRound);
  std::string out = heading;
  for (const Pair& line : pairingLines(state)) {
    out += "  ";
    appendName(out, state, line.black);
    out += " __ / __  ";
    appendName(out, state, line.white);
    out += "\r\n";
  }
  return out;
}

}  // namespace palvio::pairing
