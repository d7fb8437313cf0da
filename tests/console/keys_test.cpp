/*
 * Checks the small keyboard and cursor helpers of the console: upcaseKey on plain integers,
 * flushKeyboard on a queue of waiting keys, and setCursorVisible on the screen's cursor shape.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/console_rig.h"

namespace palvio::console {
namespace {

using testing::ConsoleRig;

TEST(UpcaseKey, OnlyLowerCaseLettersChange) {
  // The range that changes is 97-122, each code going down by 32. 96 and 123 lie just outside it,
  // and 1115, which is 115 + 1000, must not be mistaken for 115. Negative codes and codes above
  // 127 pass through unchanged.
  const struct {
    int key, expected;
  } cases[] = {{115, 83}, {97, 65}, {122, 90},    {110, 78},    {96, 96}, {123, 123}, {83, 83},
               {27, 27},  {0, 0},   {1000, 1000}, {1115, 1115}, {-1, -1}, {138, 138}, {225, 225}};
  for (const auto& c : cases) EXPECT_EQ(upcaseKey(c.key), c.expected) << c.key;
}

TEST(FlushKeyboard, DiscardsWaitingKeysOnly) {
  ConsoleRig rig;
  flushKeyboard(rig.console);  // nothing waiting: must not try to read
  EXPECT_EQ(rig.terminal.reads, 0);

  rig.terminal.type("ab").press("F1").press("Esc");
  flushKeyboard(rig.console);
  EXPECT_EQ(rig.terminal.pending(), 0u);
  // A key that arrives after the flush must still be delivered, so flushing leaves no lasting
  // effect on the queue.
  rig.terminal.press("Down");
  EXPECT_EQ(readKey(rig.console), platform::keys::kDown);
}

TEST(SetCursorVisible, KeepsTheShapeAndIgnoresRequestsForTheStateInForce) {
  struct Case {
    const char* steps;  // h hide, s show
    bool visible;
  };
  const Case cases[] = {{"h", false}, {"hs", true},   {"hhs", true},
                        {"s", true},  {"shh", false}, {"hshs", true}};
  for (const Case& c : cases) {
    ConsoleRig rig;
    rig.screen.setCursorShape(0x0D0E);
    for (const char* step = c.steps; *step != '\0'; ++step)
      setCursorVisible(rig.console, *step == 's');
    EXPECT_EQ(rig.screen.cursorVisible(), c.visible) << c.steps;
    // Hiding replaces the high byte of the shape with 0x20 and keeps the low byte. In "hhs" the
    // second hide must do nothing: if it saved the shape again, it would save 0x200E and the show
    // could not bring 0x0D0E back.
    EXPECT_EQ(rig.screen.cursorShape(), c.visible ? 0x0D0E : 0x200E) << c.steps;
  }
}

}  // namespace
}  // namespace palvio::console
