/*
 * Tests the name look-up beside the entry list: which names it lists for a row's text, where its
 * highlight stands and what taking a name writes into the row. Names go through a database file
 * and the loader into the rig's look-up, and results are read back from the screen, the selection
 * or the roster. The first test drives the entry screen with keys; the others call the window
 * directly with a row and a mode. The selection belongs to the rig, so one call leaves it where
 * the next begins.
 */
#include "screens/registration/lookup_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_rig.h"
#include "registration/name_database.h"
#include "session/name_list.h"

namespace palvio::registration {
namespace {

using testing::EntryRig;

const std::string kHeader = "Ultimo Torneo : OPEN DI ROMA\r\n\r\n";

// A database whose player lines are `names`, loaded into the rig's state.
void loadNames(EntryRig& rig, const std::vector<std::string>& names) {
  std::string file = kHeader;
  // Ending the last line too gives the list one more name, beginning with NUL. The empty row must
  // not find it: its prefix is a space, not NUL.
  for (const std::string& name : names) file += name + "\r\n";
  rig.dir.write("Palvio.DBA", file);
  session::loadNameDatabase(rig.lookup.names, rig.files);
}

// A name as the look-up shows it: the line's first 28 characters and a space.
std::string shown(std::string_view line) {
  std::string text(line.substr(0, 28));
  text.resize(29, ' ');
  return text;
}

void setRow(EntryRig& rig, int slot, std::string_view text) {
  rig.state->roster[static_cast<std::size_t>(slot)] = palvio::testing::typedName(text);
}

std::vector<std::string> shownMatches(const EntryRig& rig) {
  std::vector<std::string> rows;
  for (int row = 1; row <= screens::kLookupMatches; ++row) {
    std::string text = rig.matchRow(row);
    // A row without a match is 29 spaces and is left out, so the size of the result is the number
    // of matches.
    if (text != std::string(29, ' ')) rows.push_back(text);
  }
  return rows;
}

TEST(LookupWindow, TypingROListsTheFirstSixteenNamesBeginningWithItInFileOrder) {
  EntryRig rig;
  std::vector<std::string> names = {"BIANCHI LUCA", "ROSSI MARIO", "Romano Ugo", "rOnchi Ada",
                                    "rosa Pia",     "VERDI ANNA",  "R OSSI",     "RO"};
  for (int i = 0; i < 14; ++i) names.push_back("RODARI " + std::to_string(i));
  names.push_back("ROVERE ULTIMO");  // the 17th name beginning with "ro"
  loadNames(rig, names);

  // RO is no longer than the prefix and still matches. These five and RODARI 0 to 10 fill the
  // sixteen rows.
  std::vector<std::string> expected = {shown("ROSSI MARIO"), shown("Romano Ugo"),
                                       shown("rOnchi Ada"), shown("rosa Pia"), shown("RO")};
  for (int i = 0; i < 11; ++i) expected.push_back(shown("RODARI " + std::to_string(i)));

  rig.type("Torneo").press("Enter").type("r").then([&] {
    // One letter also lets R OSSI in, fifth in file order. After the "o" it must go, as its second
    // character is a space.
    const std::vector<std::string> r = shownMatches(rig);
    ASSERT_EQ(r.size(), 16u);
    EXPECT_EQ(r[0], shown("ROSSI MARIO"));
    EXPECT_EQ(r[4], shown("R OSSI"));
    rig.type("o");
  });
  rig.then([&] {
    EXPECT_EQ(shownMatches(rig), expected);
    // Columns 47 to 75 are the 29 characters of a match. Screen row 6 holds the first match, which
    // is highlighted, and row 7 the second.
    EXPECT_EQ(rig.backgroundAt(47, 6), platform::kGreen);
    EXPECT_EQ(rig.backgroundAt(75, 6), platform::kGreen);
    EXPECT_EQ(rig.backgroundAt(47, 7), platform::kBlue);
    // The text window is the list's again, with the cursor after "ro" on its first row.
    EXPECT_EQ(rig.screen.windowLeft(), 4);
    EXPECT_EQ(rig.screen.windowBottom(), 22);
    EXPECT_EQ(rig.screen.absoluteCursorColumn(), 11);
    EXPECT_EQ(rig.screen.absoluteCursorRow(), 6);
    EXPECT_TRUE(rig.screen.cursorVisible());
    rig.press("Esc");
  });
  rig.run();
}

TEST(LookupWindow, ThePrefixIsTheRowUpToItsLastCharacterAboveSpace) {
  const std::vector<std::string> names = {"ABC DEF", "AB CARLO", "ab cecilia",       "AB",
                                          " VERDI",  "AB  C",    "**-B-Y-E-** ALTRO"};
  struct Case {
    const char* what;
    core::EntrantName row;
    std::vector<std::string> matches;
  };
  core::EntrantName bye = core::byeEntrantName();
  // The prefix "AB C" has one inner space, so "AB  C" with two fails at its fourth character, and
  // so does "AB", which is padded with spaces.
  const Case cases[] = {
      {"the inner space is part of the prefix",
       palvio::testing::typedName("AB C"),
       {shown("AB CARLO"), shown("ab cecilia")}},
      {"every letter of the prefix counts", palvio::testing::typedName("ABC"), {shown("ABC DEF")}},
      {"an empty row looks for a leading space", core::blankEntrantName(), {shown(" VERDI")}},
      {"a BYE row, its NUL at byte 29", bye, {shown("**-B-Y-E-** ALTRO")}},
      {"nothing matches", palvio::testing::typedName("ZETA"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    loadNames(rig, names);
    rig.state->roster[3] = c.row;
    screens::lookupWindow(rig.console, *rig.state, rig.lookup, 3, screens::LookupMode::kShow);
    EXPECT_EQ(shownMatches(rig), c.matches);
  }
}

// A name can be listed and still carry no highlight: the empty row finds " VERDI", whose first
// character is a space, so its row stays blue. The take test below relies on this.
TEST(LookupWindow, OnlyAHighlightedMatchBeginningAboveSpaceIsGreen) {
  EntryRig rig;
  loadNames(rig, {" VERDI", " NERI"});
  setRow(rig, 0, "");
  screens::lookupWindow(rig.console, *rig.state, rig.lookup, 0, screens::LookupMode::kShow);
  EXPECT_EQ(rig.matchRow(1), shown(" VERDI"));
  EXPECT_EQ(rig.backgroundAt(47, 6), platform::kBlue);
  EXPECT_EQ(rig.matchRow(3), std::string(29, ' '));
  EXPECT_EQ(rig.backgroundAt(47, 8), platform::kBlue);
  // Bits 4 to 6 of the attribute are the background: the window must leave blue set for whatever
  // is written next.
  EXPECT_EQ((rig.screen.attribute() >> 4) & 7, platform::kBlue);
}

// Each case runs its steps on one rig, since the selection has to outlive a call. It counts from
// 0: with three matches, previous goes from 0 to 2 and next from 2 to 0. A selection of 2 is past
// the end on a row with one match and returns to 0.
TEST(LookupWindow, TheHighlightWrapsAndStaysAcrossRowsAndCalls) {
  struct Step {
    int slot;
    screens::LookupMode mode;
    int selection;  // afterwards
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Row 0 holds "RO" (3 matches), row 1 "ROSSI" (1 match), row 2 "ZZ" (none).
  const Case cases[] = {
      {"previous on the first match goes to the last",
       {{0, screens::LookupMode::kPrevious, 2}, {0, screens::LookupMode::kShow, 2}}},
      {"next on the last match goes back to the first",
       {{0, screens::LookupMode::kNext, 1},
        {0, screens::LookupMode::kNext, 2},
        {0, screens::LookupMode::kNext, 0}}},
      {"kept on another row with as many matches, and on coming back",
       {{0, screens::LookupMode::kNext, 1},
        {3, screens::LookupMode::kShow, 1},
        {0, screens::LookupMode::kShow, 1}}},
      {"back to the first on a row with fewer matches",
       {{0, screens::LookupMode::kPrevious, 2}, {1, screens::LookupMode::kShow, 0}}},
      {"without matches previous and next stay on the first",
       {{2, screens::LookupMode::kPrevious, 0}, {2, screens::LookupMode::kNext, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRig rig;
    loadNames(rig, {"ROSSI MARIO", "ROMANO UGO", "ROTA PIA"});
    setRow(rig, 0, "RO");
    setRow(rig, 1, "ROSSI");
    setRow(rig, 2, "ZZ");
    setRow(rig, 3, "ro");
    for (const Step& step : c.steps) {
      screens::lookupWindow(rig.console, *rig.state, rig.lookup, step.slot, step.mode);
      EXPECT_EQ(rig.lookup.lookupSelection, step.selection);
    }
    // Selection 0 is screen row 6. Only the case without matches ends on slot 2, and there row 6
    // must stay blue.
    const int row = rig.lookup.lookupSelection + 6;
    const bool anyMatch = c.steps.back().slot != 2;
    EXPECT_EQ(rig.backgroundAt(47, row), anyMatch ? platform::kGreen : platform::kBlue);
  }
}

TEST(LookupWindow, TakeCopiesTheHighlightedNameAndNothingWhenNoneIsHighlighted) {
  EntryRig rig;
  const std::string rossi = "ROSSI MARIO           B ROMA  1050    23    +12    01/02/1997";
  loadNames(rig, {"ROMANO UGO            C MILA  1500", rossi});
  setRow(rig, 0, "Ro");
  // Next moves the highlight from ROMANO UGO to ROSSI MARIO, so the take that follows shows that
  // it copies the selected match and not the first.
  screens::lookupWindow(rig.console, *rig.state, rig.lookup, 0, screens::LookupMode::kNext);
  screens::lookupWindow(rig.console, *rig.state, rig.lookup, 0, screens::LookupMode::kTake);
  EXPECT_EQ(std::string(rig.state->roster[0].text.data(), 31),
            rossi.substr(0, 28) + std::string(" \0\0", 3));

  // Nothing matches, or the only match begins with a space and shows no highlight: the row
  // keeps what was typed.
  loadNames(rig, {" VERDI"});
  for (const char* typed : {"NESSUNO", ""}) {
    SCOPED_TRACE(typed);
    setRow(rig, 1, typed);
    rig.state->roster[1].text[30] = 'x';  // byte 30 is not the look-up's
    const core::EntrantName before = rig.state->roster[1];
    screens::lookupWindow(rig.console, *rig.state, rig.lookup, 1, screens::LookupMode::kTake);
    EXPECT_EQ(std::string(rig.state->roster[1].text.data(), 31),
              std::string(before.text.data(), 31));
  }
}

}  // namespace
}  // namespace palvio::registration
