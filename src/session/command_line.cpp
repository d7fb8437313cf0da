/*
 * Turns the first word, and sometimes the second, into a run kind and mode flags. Whole words are
 * tried before single letters, and a word that matches nothing leaves the interactive defaults.
 */
#include "session/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace palvio::session {

namespace {

// Words of different lengths are unequal. The characters pass as unsigned char because
// std::tolower is undefined for negative values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool isHelpSwitch(std::string_view argument) {
  // "--help" and "-h" are not DOS habits, but anyone at a Linux prompt types them first.
  constexpr std::array<std::string_view, 7> kSwitches = {"-?", "/?", "?",     "/h",
                                                         "h",  "-h", "--help"};
  return std::ranges::any_of(
      kSwitches, [argument](std::string_view s) { return equalsIgnoringCase(argument, s); });
}

// `upper` must be a capital, as only the argument's letter is raised.
bool startsWithLetter(std::string_view argument, char upper) {
  return !argument.empty() && std::toupper(static_cast<unsigned char>(argument.front())) == upper;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine line;
  if (arguments.empty()) return line;
  const std::string_view first = arguments[0];
  if (isHelpSwitch(first)) {
    line.run = RunKind::kUsage;
  } else if (equalsIgnoringCase(first, "--version")) {
    line.run = RunKind::kVersion;
  } else if (equalsIgnoringCase(first, "IntRat")) {
    // Has to come before the test for 'I', which would otherwise take this word as the round
    // robin.
    line.run = RunKind::kInternationalExport;
  } else if (equalsIgnoringCase(first, "CalcRat")) {
    line.run = RunKind::kRatingCalculation;
  } else if (equalsIgnoringCase(first, "Web")) {
    line.run = RunKind::kWebBuild;
  } else if (startsWithLetter(first, 'S')) {
    line.teamMode = core::TeamMode::kTeams;
    // Only this order combines the modes: "S I" gives a team round robin, "I S" an individual one.
    if (arguments.size() > 1 && startsWithLetter(arguments[1], 'I'))
      line.roundRobinMode = core::RoundRobinMode::kTableColours;
  } else if (startsWithLetter(first, 'I')) {
    line.roundRobinMode = core::RoundRobinMode::kTableColours;
  }
  return line;
}

}  // namespace palvio::session
