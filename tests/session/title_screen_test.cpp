#include "session/title_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "session_rig.h"

namespace palvio::session {
namespace {

using platform::Cell;
using platform::Screen;

struct Run {
  int first;
  int last;
  std::string text;  // one character repeated over the run when it has one character
  std::uint8_t attr;
};

void expectRow(const Screen& screen, int row, const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    for (int column = run.first; column <= run.last; ++column) {
      const std::size_t at =
          run.text.size() == 1 ? 0 : static_cast<std::size_t>(column - run.first);
      const Cell expected{static_cast<std::uint8_t>(run.text[at]), run.attr};
      const Cell actual = screen.cell(column, row);
      EXPECT_EQ(actual.ch, expected.ch) << "column " << column << " row " << row;
      EXPECT_EQ(int{actual.attr}, int{expected.attr}) << "column " << column << " row " << row;
    }
  }
}

TEST(TitleScreen, PaintsEveryCellOverWhateverWasThere) {
  testing::SessionRig rig;
  // Something on screen and a window open: the title screen starts from nothing.
  console::openWindow(rig.console, 10, 4, 70, 20, "Prima", platform::kCyan);
  rig.screen.setCell(80, 12, Cell{'X', 0x1E});

  paintTitleScreen(rig.console);

  const std::string title = "     Programma Ufficiale  P.L.C.R.   Gestione Tornei";
  constexpr std::uint8_t kTitle = 0x4A;    // light green on red
  constexpr std::uint8_t kShade = 0x70;    // black on light grey
  constexpr std::uint8_t kKey = 0x74;      // red on light grey
  constexpr std::uint8_t kCleared = 0x07;  // light grey on black
  expectRow(rig.screen, 1,
            {{1, 52, title, kTitle}, {53, 79, " ", kTitle}, {80, 80, " ", kCleared}});
  for (int row = 2; row <= 24; ++row)
    expectRow(rig.screen, row, {{1, 79, "\xB0", kShade}, {80, 80, " ", kCleared}});
  expectRow(rig.screen, 25,
            {{1, 1, " ", kShade},
             {2, 4, "ESC", kKey},
             {5, 5, " ", kShade},
             {6, 13, "- Uscita", kShade},
             {14, 79, " ", kShade},
             {80, 80, " ", kCleared}});

  EXPECT_TRUE(rig.console.windows.empty());
  EXPECT_FALSE(rig.screen.cursorVisible());
  EXPECT_EQ(rig.screen.windowLeft(), 1);
  EXPECT_EQ(rig.screen.windowTop(), 1);
  EXPECT_EQ(rig.screen.windowRight(), 80);
  EXPECT_EQ(rig.screen.windowBottom(), 25);
}

}  // namespace
}  // namespace palvio::session
