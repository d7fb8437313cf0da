// How DOS attributes become curses attributes on the terminal at hand.
//
// A terminal with 16 colours and 129 colour pairs shows all 16 foregrounds on the 8
// backgrounds; one with 8 colours shows bright foregrounds in bold; one without colours
// shows bright text in bold and coloured backgrounds (bar the usual black and blue) in
// reverse video, so that bars and the selected line still stand out.
#pragma once

#include <cstdint>

#include "platform/ncurses_curses.h"

namespace palvio::platform {

enum class ColorMode : std::uint8_t { kSixteen, kEight, kNone };

// Starts colours and defines every pair the mode uses. Call once after the screen is set up.
ColorMode setupColors();

struct CursesStyle {
  attr_t attributes = A_NORMAL;
  short pair = 0;
};

CursesStyle cursesStyle(std::uint8_t dosAttribute, ColorMode mode);

}  // namespace palvio::platform
