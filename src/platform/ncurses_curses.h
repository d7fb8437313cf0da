// The one way the terminal backend includes curses: the wide-character interface, and the
// functions as functions rather than macros (curses' `refresh()` and `timeout()` macros would
// otherwise rewrite member functions of the same names).
#pragma once

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS
#endif
#include <curses.h>
