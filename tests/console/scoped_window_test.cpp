/*
 * Checks the scope-bound Window, whose constructor opens a console window and whose destructor
 * closes it. Nested scopes must give back the screen in reverse order, and a Window that was
 * closed early or never opened must not close another one when its scope ends. The screen copies
 * taken at each level are the yardstick.
 */
#include <gtest/gtest.h>

#include "console/console_rig.h"
#include "console/window.h"

namespace palvio::console {
namespace {

using platform::makeAttr;
using testing::ConsoleRig;
using testing::TextWindow;
using testing::textWindow;
using testing::wholeScreen;

// kQuestion lies wholly inside kMenu, so opening it covers part of the menu and greys the menu's
// frame, and both have to be undone.
constexpr WindowFrame kMenu{12, 5, 68, 24, "Menu Principale", platform::kBlue};
constexpr WindowFrame kQuestion{29, 10, 52, 14, "USCITA", platform::kBlack};

TEST(ScopedWindow, NestedScopesRestoreTheirWindowsInTurn) {
  ConsoleRig rig;
  const auto before = wholeScreen(rig.screen);
  {
    const Window menu(rig.console, kMenu);
    const auto withMenu = wholeScreen(rig.screen);
    {
      const Window question(rig.console, kQuestion);
      EXPECT_TRUE(question.opened());
      EXPECT_EQ(rig.screen.cell(12, 5).attr, makeAttr(platform::kLightGray, platform::kBlue));
      // The text window is the frame shrunk by one cell on each side: 29-52 by 10-14 becomes 30-51
      // by 11-13.
      EXPECT_EQ(textWindow(rig.screen), (TextWindow{30, 11, 51, 13}));
    }
    EXPECT_EQ(wholeScreen(rig.screen), withMenu);
    EXPECT_EQ(textWindow(rig.screen), (TextWindow{13, 6, 67, 23}));
    ASSERT_EQ(rig.console.windows.size(), 1U);
  }
  EXPECT_EQ(wholeScreen(rig.screen), before);
  EXPECT_TRUE(rig.console.windows.empty());
}

// A window closed early, or refused, must not take the window beneath with it when its scope
// ends.
TEST(ScopedWindow, EarlyCloseAndRefusedWindowLeaveTheOuterWindowOpen) {
  ConsoleRig rig;
  const Window menu(rig.console, kMenu);
  const auto withMenu = wholeScreen(rig.screen);
  {
    Window question(rig.console, kQuestion);
    question.close();
    EXPECT_EQ(wholeScreen(rig.screen), withMenu);
    // The second close, like the destructor that follows, must do nothing. Otherwise it would take
    // the menu, which is now the top window.
    question.close();
    EXPECT_EQ(rig.console.windows.size(), 1U);
  }
  {
    // The right edge 90 and the bottom 26 lie beyond the 80 by 25 screen, so the window is
    // refused.
    const Window offScreen(rig.console, {70, 20, 90, 26, "X", platform::kBlack});
    EXPECT_FALSE(offScreen.opened());
    EXPECT_EQ(wholeScreen(rig.screen), withMenu);
  }
  EXPECT_EQ(rig.console.windows.size(), 1U);
  EXPECT_EQ(wholeScreen(rig.screen), withMenu);
  // The refusal is over: the next window opens again.
  const Window question(rig.console, kQuestion);
  EXPECT_TRUE(question.opened());
}

}  // namespace
}  // namespace palvio::console
