/*
 * Checks the help window by running showHelp against a scripted terminal and comparing what was on
 * the screen with pictures written out in full. Each test builds its own ConsoleRig, so no keys,
 * windows or screen cells carry over between them. Page contents are read from the views kept
 * while the window was open, because the screen is put back by the time showHelp returns. The
 * remaining tests look at the keys consumed and at the state the caller gets back.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/console_rig.h"
#include "console/help.h"
#include "fixtures/screen_text.h"

namespace palvio::console {
namespace {

using palvio::testing::cellOf;
using testing::ConsoleRig;
using testing::TextWindow;
using testing::textWindow;
using testing::wholeScreen;

// The help window as the director sees it, frame included (columns 10-70, rows 4-23).
constexpr std::string_view kMainMenu = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║- Utilizzo del Menu -                                      ║
║                                                           ║
║ Usare i tasti freccia SU e GIU per selezionare            ║
║ l'opzione che interessa.                                  ║
║ Le opzioni scurite non sono selezionabili.                ║
║                                                           ║
║ Il numero del TURNO indica quale turno è in attuale       ║
║ svolgimento;                                              ║
║ Ogni turno inizia dopo un nuovo accoppiamento che segna   ║
║ anche la fine di quello precedente.                       ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
╚═══════════════════════════════════════════════════════════╝
)";
// The whole picture is compared, so a context without a page must still draw the frame and the
// title, with nothing but blanks inside.
constexpr std::string_view kEmpty = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
╚═══════════════════════════════════════════════════════════╝
)";

// The help window of `context` as the director sees it, frame included (columns 10-70, rows
// 4-23).
std::string helpWindow(int context, bool teamMode) {
  // A new rig has its screen filled with a pattern, so any cell the help window fails to paint
  // shows up as a stray character in the returned text.
  ConsoleRig rig;
  rig.terminal.keepViews = true;
  // Esc comes from the hook instead of being queued up front, because showHelp discards the keys
  // that were waiting before it opened and would drop it.
  rig.terminal.onWait = [&] { rig.terminal.press("Esc"); };
  showHelp(rig.console, context, teamMode);
  EXPECT_EQ(rig.terminal.views.size(), 1u);
  // EXPECT_EQ lets the function go on after a failure, so an empty list of views must be handled
  // here before the first one is indexed.
  return rig.terminal.views.empty()
             ? std::string()
             : palvio::testing::screenText(rig.terminal.views[0], 10, 4, 70, 23);
}

TEST(ShowHelp, TheMenuPageAsTheDirectorSeesIt) {
  // The raw string starts with a line break right after its opening parenthesis; substr(1) drops
  // it so that the text begins at the frame. Context 1 gives the same page in both modes, unlike
  // context 2 below.
  EXPECT_EQ(helpWindow(1, false), kMainMenu.substr(1));
  EXPECT_EQ(helpWindow(1, true), kMainMenu.substr(1));
}

// Every other context opens its own page, told by its heading; one that has none, an empty
// window.
TEST(ShowHelp, EveryContextShowsItsPage) {
  const struct {
    int context;
    bool teamMode;
    std::string_view heading;
  } cases[] = {
      {2, true, "- Come inserire le Squadre -"},
      {2, false, "- Come inserire i giocatori -"},
      {3, false, "- Visualizzazione degli accoppiamenti -"},
      {4, false, "- Selezione di un ritirato -"},
      {5, false, "- Come inserire i risultati -"},
      {6, false, "- Visualizzazione della classifica -"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "context " << c.context << (c.teamMode ? " team" : ""));
    const std::string window = helpWindow(c.context, c.teamMode);
    // The first line is the top of the frame, so the heading is looked for in the second, cut out
    // between two line breaks. The text is UTF-8, where the frame's side takes several bytes: the
    // heading must be found at exactly that offset, directly after the side. A missing heading
    // gives npos and fails too.
    const std::size_t secondLine = window.find('\n') + 1;
    EXPECT_EQ(window.substr(secondLine, window.find('\n', secondLine) - secondLine).find(c.heading),
              std::string("║").size())
        << window;
  }
  // These lie just below and just above the contexts that have pages, plus a negative one. Only -1
  // is run in team mode, so the empty window is seen in both modes.
  for (const int context : {0, 7, -1}) {
    SCOPED_TRACE(::testing::Message() << "context " << context);
    EXPECT_EQ(helpWindow(context, context < 0), kEmpty.substr(1));
  }
}

TEST(ShowHelp, WindowIsCyanWithBlackTextAndCp437Accents) {
  ConsoleRig rig;
  rig.terminal.keepViews = true;
  rig.terminal.step({"Esc"});
  showHelp(rig.console, 1, false);
  ASSERT_EQ(rig.terminal.views.size(), 1u);
  // The view is a copy of the screen from while help was open. Cell (10, 4) is the corner of the
  // frame, and (11, 5) is the first cell inside it.
  const platform::ScreenView& shown = rig.terminal.views[0];
  EXPECT_EQ(cellOf(shown, 10, 4).attr, platform::makeAttr(platform::kYellow, platform::kCyan));
  EXPECT_EQ(cellOf(shown, 11, 5).attr, platform::makeAttr(platform::kBlack, platform::kCyan));
  // "... quale turno è in attuale" on row 7 of the text: è is the single byte 138.
  EXPECT_EQ(cellOf(shown, 12 + 39, 11).ch, 138);
}

TEST(ShowHelp, OnlyEscClosesAndKeysWaitingBeforeAreDiscarded) {
  ConsoleRig rig;
  // Taken before showHelp draws anything, so that the last check can compare all the cells and not
  // just those under the window.
  const auto before = wholeScreen(rig.screen);
  // Waiting before F1: the ESC among them must not close the window.
  rig.terminal.type("x").press("Esc").press("Enter");
  bool fed = false;
  int readsWhileOpen = 0;
  // Character 201 is the CP437 corner of the frame, so the count tells how many reads happened
  // with the window already drawn. The hook adds nothing while older keys are still waiting, and
  // then feeds its own keys once: they arrive after the discarding and cannot be swallowed by it.
  rig.terminal.onRead = [&] {
    if (rig.screen.cell(10, 4).ch == 201) ++readsWhileOpen;
    if (fed || rig.terminal.keyWaiting()) return;
    fed = true;
    rig.terminal.press("F1").press("Enter").type("q").press("Up");
    // The first key has Esc's code, 27, but with its flag set, so it is a different key and must
    // leave the window open. The plain Esc after it closes the window.
    rig.terminal.press(platform::Key{27, true}).press("Esc");
  };
  showHelp(rig.console, 3, false);
  // Three old keys are discarded, then six are read: F1, Enter, q, Up, the flagged 27 and Esc.
  // Fewer reads would mean that one of the others had closed the window. The equal count below
  // shows that the old keys too are read after the window is drawn.
  EXPECT_EQ(rig.terminal.reads, 3 + 6);
  EXPECT_EQ(readsWhileOpen, 3 + 6);
  EXPECT_EQ(rig.terminal.pending(), 0u);
  EXPECT_EQ(wholeScreen(rig.screen), before);
}

TEST(ShowHelp, CallerScreenTextWindowColoursAndCursorComeBack) {
  ConsoleRig rig;
  // This window stays open beneath help, which therefore has to remove its own window and leave
  // this one as the single entry on the stack.
  openWindow(rig.console, 12, 5, 68, 24, "Menu Principale", platform::kBlue);
  // A screen working in a narrower text window than its window's inside.
  rig.screen.setWindow(20, 10, 50, 20);
  rig.screen.setTextColor(platform::kLightGreen);
  // The position counts from the corner of the text window set above, so the cursor comes back
  // right only if that text window is restored as well.
  rig.screen.gotoXY(7, 4);
  const auto before = wholeScreen(rig.screen);
  const std::uint8_t attribute = rig.screen.attribute();

  // Esc is pressed at the moment of a read, so nothing is waiting when help opens and nothing has
  // to be discarded first.
  rig.terminal.onRead = [&] { rig.terminal.press("Esc"); };
  showHelp(rig.console, 5, false);

  EXPECT_EQ(wholeScreen(rig.screen), before);
  EXPECT_EQ(textWindow(rig.screen), (TextWindow{20, 10, 50, 20}));
  EXPECT_EQ(rig.screen.attribute(), attribute);
  EXPECT_EQ(rig.screen.cursorX(), 7);
  EXPECT_EQ(rig.screen.cursorY(), 4);
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

TEST(ShowHelp, WithTheWindowStackFullShowsNothingAndReturns) {
  ConsoleRig rig;
  // Fills the stack to its limit, which leaves no room for the help window.
  for (int i = 0; i < kMaxWindows; ++i) openWindow(rig.console, 2, 2, 79, 24, "W", 1);
  rig.screen.gotoXY(3, 3);
  const auto before = wholeScreen(rig.screen);
  showHelp(rig.console, 1, false);
  EXPECT_EQ(wholeScreen(rig.screen), before);
  // No key is queued here, so help must return without asking for one; with no window on the
  // screen the user could not know what to press.
  EXPECT_EQ(rig.terminal.reads, 0);
  EXPECT_EQ(rig.console.refusedWindows, 0);
  // One close must take away one of the caller's windows. Together with the zero refusals above,
  // this shows that help left the caller's opens and closes paired.
  closeWindow(rig.console);
  EXPECT_EQ(rig.console.windows.size(), static_cast<std::size_t>(kMaxWindows - 1));
}

}  // namespace
}  // namespace palvio::console
