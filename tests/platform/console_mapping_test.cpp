// The Windows console's cells and keys, checked on every build: Wine shows neither blink nor
// a real keyboard's events, so the mapping is tested here rather than on a console.
#include "platform/console_mapping.h"

#include <gtest/gtest.h>

#include "platform/printer.h"
#include "platform/printer_status.h"

namespace palvio::platform {
namespace {

TEST(ConsoleMapping, KeyEventsBecomeTheirDosKeys) {
  struct Case {
    std::uint16_t virtualKey;
    char16_t typed;
    Key key;
  };
  const Case cases[] = {
      {0x70, 0, keys::kF1},
      {0x24, 0, keys::kHome},
      {0x26, 0, keys::kUp},
      {0x21, 0, keys::kPgUp},
      {0x25, 0, keys::kLeft},
      {0x27, 0, keys::kRight},
      {0x23, 0, keys::kEnd},
      {0x28, 0, keys::kDown},
      {0x22, 0, keys::kPgDn},
      {0x2D, 0, keys::kIns},
      {0x2E, 0, keys::kDel},
      {0x0D, u'\r', keys::kEnter},
      {0x0D, u'\n', keys::kEnter},
      {0x08, 0x08, keys::kBackspace},
      {0x08, 0x7F, keys::kBackspace},
      {0x1B, 0x1B, keys::kEsc},
      {0x1B, 0, keys::kEsc},  // as Wine sends it
      {0x59, 25, keys::kCtrlY},
      {0x43, 3, keys::character(3)},
      {0x20, u' ', keys::kSpace},
      {0x41, u'a', keys::character('a')},
      {0x09, u'\t', keys::character(9)},
      // An Italian keyboard's own letters, and AltGr's "@" and "€" (which CP437 lacks).
      {0xBA, u'è', keys::character(0x8A)},
      {0xDE, u'à', keys::character(0x85)},
      {0xC0, u'ò', keys::character(0x95)},
      {0xBF, u'ù', keys::character(0x97)},
      {0xDD, u'ì', keys::character(0x8D)},
      {0xBA, u'é', keys::character(0x82)},
      {0xDE, u'°', keys::character(0xF8)},
      {0xDE, u'@', keys::character('@')},
      // The number pad with Num Lock on types digits.
      {0x67, u'7', keys::character('7')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(consoleKey(c.virtualKey, c.typed), c.key)
        << std::hex << c.virtualKey << " " << static_cast<int>(c.typed);
  }
}

TEST(ConsoleMapping, KeysWithoutUseOrGlyphAreDropped) {
  const std::pair<std::uint16_t, char16_t> dropped[] = {
      {0x10, 0},       // Shift alone
      {0x11, 0},       // Ctrl alone
      {0x71, 0},       // F2
      {0x45, u'€'},    // CP437 has no euro sign
      {0xDE, u'♪'},    // a glyph of the control range is not Ctrl+N
      {0x41, 0xD83D},  // half of a character outside the code page
  };
  for (const auto& [virtualKey, typed] : dropped)
    EXPECT_EQ(consoleKey(virtualKey, typed), std::nullopt) << std::hex << virtualKey;
}

// Left Alt with a key that types is ESC and that key; AltGr (Right Alt with Ctrl, the "@" of
// an Italian keyboard), Ctrl+Alt and Alt with a key that types nothing are the key alone.
TEST(ConsoleMapping, AltWithATypingKeyIsEscapeAndTheKey) {
  struct Case {
    std::uint32_t controlKeys;
    char16_t typed;
    bool escapeFirst;
  };
  const Case cases[] = {
      {0x0002, u's', true},   // Left Alt + S, or ESC and S typed at once under Wine
      {0x0002, u'S', true},   // with Shift
      {0x0012, u'S', true},   // Shift's bit as well
      {0x0002, 0x1B, true},   // ESC ESC typed at once under Wine
      {0x0002, u'\r', true},  // ESC and Enter
      {0x0000, u's', false},  // no Alt
      {0x0010, u'S', false},  // Shift alone
      {0x0009, u'@', false},  // AltGr: Right Alt and Left Ctrl
      {0x000A, u's', false},  // Ctrl+Alt
      {0x0002, 0, false},     // Alt with an arrow, or Alt alone
      {0x0001, 0, false},     // Right Alt alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(escapeComesFirst(c.controlKeys, c.typed), c.escapeFirst)
        << std::hex << c.controlKeys << " " << static_cast<int>(c.typed);
}

TEST(ConsoleMapping, CellsKeepTheirColoursAndGlyphs) {
  const ConsoleCell frame = consoleCell({0xC9, makeAttr(kYellow, kBlue)}, true);
  EXPECT_EQ(frame.character, u'╔');
  // Yellow is red, green and intensity on a blue background, in the console's bits too.
  EXPECT_EQ(frame.attributes, 0x0E | 0x10);
  EXPECT_EQ(consoleCell({0x8A, makeAttr(kWhite, kRed)}, false), (ConsoleCell{u'è', 0x4F}));
}

TEST(ConsoleMapping, BlinkingCellsAlternateBetweenTextAndBackground) {
  const Cell blinking{'A', static_cast<std::uint8_t>(makeAttr(kLightRed, kCyan) | kBlink)};
  // Never the console's bright background, which is what the blink bit means to it.
  EXPECT_EQ(consoleCell(blinking, true), (ConsoleCell{u'A', 0x3C}));
  EXPECT_EQ(consoleCell(blinking, false), (ConsoleCell{u'A', 0x33}));
}

TEST(SpoolerStatus, ReadyOnlyWhenTheSpoolerReportsNothingWrong) {
  struct Case {
    std::uint32_t status;
    std::uint32_t attributes;
    bool ready;
  };
  const Case cases[] = {
      {0x0, 0x0, true},        // idle
      {0x400, 0x0, true},      // printing
      {0x20000, 0x0, true},    // toner low still prints
      {0x10, 0x0, false},      // paper out
      {0x80, 0x0, false},      // offline
      {0x2, 0x0, false},       // error
      {0x8, 0x0, false},       // paper jam
      {0x1, 0x0, false},       // paused
      {0x400000, 0x0, false},  // door open
      {0x0, 0x400, false},     // set to work offline
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPrinterReady(biosStatusFromSpooler(c.status, c.attributes)), c.ready)
        << std::hex << c.status << " " << c.attributes;
  }
  EXPECT_EQ(biosStatusFromSpooler(0x10, 0) & 0x20, 0x20);
}

}  // namespace
}  // namespace palvio::platform
