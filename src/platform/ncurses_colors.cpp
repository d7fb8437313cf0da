/*
 * Splits a DOS attribute byte into foreground, background and blink, and expresses them as a
 * curses pair number plus attributes. The pair formulas in setupColors() and cursesStyle() must
 * stay identical, and the mode returned by the first must be passed to the second.
 */
#include "platform/ncurses_colors.h"

#include <array>

namespace palvio::platform {

namespace {
// DOS numbers its colours blue-green-red, curses red-green-blue.
constexpr std::array<short, 8> kCursesColor{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
short cursesColor(int dosColor) {
  return kCursesColor[static_cast<std::size_t>(dosColor)];
}

// Pairs 1 to 128 are used here, leaving pair 0 alone. With eight colours the numbering starts at
// 0, so that it fits a terminal with exactly 64 pairs.
constexpr int kSixteenColorPairs = 1 + 8 * 16;
constexpr int kEightColorPairs = 8 * 8;

int foregroundOf(std::uint8_t attribute) {
  return attribute & 0x0F;
}
int backgroundOf(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}
bool blinks(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}
}  // namespace

ColorMode setupColors() {
  if (!has_colors() || start_color() == ERR) return ColorMode::kNone;
  if (COLORS >= 16 && COLOR_PAIRS >= kSixteenColorPairs) {
    for (int background = 0; background < 8; ++background)
      for (int foreground = 0; foreground < 16; ++foreground)
        init_pair(static_cast<short>(1 + background * 16 + foreground),
                  static_cast<short>(cursesColor(foreground & 7) + (foreground & 8)),
                  cursesColor(background));
    return ColorMode::kSixteen;
  }
  if (COLOR_PAIRS < kEightColorPairs) return ColorMode::kNone;
  // Pair 0 cannot be redefined with init_pair; this makes it the black-on-black of the
  // table below.
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  for (int background = 0; background < 8; ++background)
    for (int foreground = 0; foreground < 8; ++foreground)
      if (background != 0 || foreground != 0)
        init_pair(static_cast<short>(background * 8 + foreground), cursesColor(foreground),
                  cursesColor(background));
  return ColorMode::kEight;
}

// Attribute 0x1E has foreground 14 and background 1. With sixteen colours it is pair 1 + 16 + 14 =
// 31; with eight, pair 8 + 6 = 14 in bold; without colours, bold alone, as blue is not reversed.
CursesStyle cursesStyle(std::uint8_t dosAttribute, ColorMode mode) {
  const int foreground = foregroundOf(dosAttribute);
  const int background = backgroundOf(dosAttribute);
  CursesStyle style;
  if (blinks(dosAttribute)) style.attributes |= A_BLINK;
  switch (mode) {
    case ColorMode::kSixteen:
      style.pair = static_cast<short>(1 + background * 16 + foreground);
      break;
    case ColorMode::kEight:
      style.pair = static_cast<short>(background * 8 + (foreground & 7));
      if (foreground & 8) style.attributes |= A_BOLD;
      break;
    case ColorMode::kNone:
      if (foreground & 8) style.attributes |= A_BOLD;
      if (background != 0 && background != 1) style.attributes |= A_REVERSE;
      break;
  }
  return style;
}

}  // namespace palvio::platform
