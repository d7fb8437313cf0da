#include "session/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace palvio::session {
namespace {

struct LineCase {
  std::vector<std::string_view> arguments;
  RunKind run;
  int teamMode;
  int roundRobinMode;
};

std::string shown(const std::vector<std::string_view>& arguments) {
  std::string text = "Palvio";
  for (std::string_view argument : arguments) text += " \"" + std::string(argument) + "\"";
  return text;
}

TEST(CommandLine, FirstArgumentChoosesTheRunAndTheMode) {
  constexpr RunKind kI = RunKind::kInteractive;
  constexpr RunKind kU = RunKind::kUsage;
  const std::vector<LineCase> table = {
      {{}, kI, 0, 0},
      // Help switches, ignoring case, and the Unix ones.
      {{"-?"}, kU, 0, 0},
      {{"/?"}, kU, 0, 0},
      {{"?"}, kU, 0, 0},
      {{"/h"}, kU, 0, 0},
      {{"/H"}, kU, 0, 0},
      {{"h"}, kU, 0, 0},
      {{"H"}, kU, 0, 0},
      {{"-h"}, kU, 0, 0},
      {{"--help"}, kU, 0, 0},
      {{"--HELP"}, kU, 0, 0},
      {{"h", "S"}, kU, 0, 0},
      // Only a whole switch counts: these are ordinary words.
      {{"/?x"}, kI, 0, 0},
      {{"help"}, kI, 0, 0},
      {{"-"}, kI, 0, 0},
      // The version line, ignoring case; the rest of the line does not matter.
      {{"--version"}, RunKind::kVersion, 0, 0},
      {{"--Version", "S"}, RunKind::kVersion, 0, 0},
      {{"-version"}, kI, 0, 0},
      {{"S", "--version"}, kI, 1, 0},
      // Batch keywords, ignoring case; anything longer is a mode letter or nothing.
      {{"IntRat"}, RunKind::kInternationalExport, 0, 0},
      {{"intrat"}, RunKind::kInternationalExport, 0, 0},
      {{"CALCRAT"}, RunKind::kRatingCalculation, 0, 0},
      {{"calcrat", "S"}, RunKind::kRatingCalculation, 0, 0},
      {{"IntRatX"}, kI, 0, 1},
      {{"CalcRat2"}, kI, 0, 0},
      // Mode letters by their first character.
      {{"s"}, kI, 1, 0},
      {{"Squadre"}, kI, 1, 0},
      {{"S", "I"}, kI, 1, 1},
      {{"s", "italiana"}, kI, 1, 1},
      {{"S", "IntRat"}, kI, 1, 1},
      {{"S", "x"}, kI, 1, 0},
      {{"S", "/?"}, kI, 1, 0},
      {{"S", ""}, kI, 1, 0},
      {{"I"}, kI, 0, 1},
      {{"i", "s"}, kI, 0, 1},
      {{"I", "S"}, kI, 0, 1},
      // The second argument counts only after a first "S".
      {{"x", "I"}, kI, 0, 0},
      {{"", "S"}, kI, 0, 0},
  };
  for (const LineCase& c : table) {
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.run, c.run) << shown(c.arguments);
    EXPECT_EQ(static_cast<int>(line.teamMode), c.teamMode) << shown(c.arguments);
    EXPECT_EQ(static_cast<int>(line.roundRobinMode), c.roundRobinMode) << shown(c.arguments);
  }
}

}  // namespace
}  // namespace palvio::session
