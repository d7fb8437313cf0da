/*
 * Checks how a name is shortened for rating without losing the data that may follow it, and how
 * wide a typed name may be in each slot.
 */
#include "core/player_name.h"

#include <gtest/gtest.h>

namespace palvio::core {
namespace {

// Also cuts text longer than the slot, not only fills it.
std::string padded(std::string_view text) {
  std::string out(text);
  out.resize(kSlotTextWidth, ' ');
  return out;
}

// A letter at index 22 followed by a space marks a database name, kept whole. Otherwise a name
// past 22 characters is cut back to its last whole word, or at 22 if it is a single word, and
// blanks keep the length unchanged.
TEST(PlayerName, RatedNameText) {
  struct Case {
    const char* what;
    std::string text;
    std::string rated;
  };
  const Case cases[] = {
      {"short", padded("Rossi Mario"), padded("Rossi Mario")},
      {"exactly 22", padded("Verdi Giuseppe Antonio"), padded("Verdi Giuseppe Antonio")},
      {"from the database", "Verdi Giuseppe AntonioS ROMA ", "Verdi Giuseppe AntonioS ROMA "},
      {"from the database, no tag", padded("Bianchi Luca          A"),
       padded("Bianchi Luca          A")},
      {"the repro", padded("De Sanctis Gianfranco Sergio"), padded("De Sanctis Gianfranco")},
      {"a word ends at 22", padded("Verdi Giuseppe Antonio Maria"),
       padded("Verdi Giuseppe Antonio")},
      {"one long word", padded("Bartolomeoantoniogiuseppe"), padded("Bartolomeoantoniogiuse")},
      {"unpadded", "De Sanctis Gianfranco Sergio", "De Sanctis Gianfranco       "},
      {"a letter and no space", padded("Bianchi Luca Mario AntonioA"),
       padded("Bianchi Luca Mario")},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ratedNameText(c.text), c.rated) << c.what;
}

TEST(PlayerName, TypedNameWidth) {
  TournamentState individual;
  EXPECT_EQ(typedNameWidth(individual, 0), kPlayerNameWidth);
  TournamentState teams;
  teams.teamMode = TeamMode::kTeams;
  // In team mode slot 4, the first of the second team's four, takes the full slot width.
  EXPECT_EQ(typedNameWidth(teams, 4), kSlotTextWidth);
  EXPECT_EQ(typedNameWidth(teams, 5), kPlayerNameWidth);
  EXPECT_EQ(typedNameWidth(teams, 7), kPlayerNameWidth);
}

}  // namespace
}  // namespace palvio::core
