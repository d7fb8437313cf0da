// What the command line asks for: the usage text, one of the two batch runs, or an
// interactive run in one of the four tournament modes.
//
// Only the first argument decides, except that a first "S" lets a second argument beginning
// with "I" add the round robin. Mode letters count by their first character alone, so
// "Squadre" selects team mode too.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/tournament_state.h"

namespace palvio::session {

enum class RunKind : std::uint8_t {
  kInteractive,
  kUsage,
  kVersion,
  kRatingCalculation,
  kInternationalExport,
  kWebBuild,
};

struct CommandLine {
  RunKind run = RunKind::kInteractive;
  // The tournament mode an interactive run starts with (a round file overrides it).
  core::TeamMode teamMode = core::TeamMode::kIndividual;
  core::RoundRobinMode roundRobinMode = core::RoundRobinMode::kSwiss;
};

// `arguments` are the words after the program's name. Help switches, ignoring case: "-?",
// "/?", "?", "/h", "h", and the Unix "-h" and "--help"; "--version", "IntRat", "CalcRat" and "Web"
// ignoring case.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

}  // namespace palvio::session
