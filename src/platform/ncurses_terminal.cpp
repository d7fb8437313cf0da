#include "platform/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/ncurses_colors.h"
#include "platform/ncurses_curses.h"
#include "platform/ncurses_keys.h"
#include "platform/ncurses_restore.h"
#include "platform/ncurses_terminfo.h"
#include "platform/size_notice.h"

namespace palvio::platform {

namespace {
constexpr int kEscapeDelayMs = 25;

std::size_t cellIndex(int column, int row) {
  return static_cast<std::size_t>((row - 1) * Screen::kWidth + (column - 1));
}

// Without a UTF-8 codeset curses can neither draw the box glyphs nor decode typed accents.
void chooseLocale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// TERM goes into a message printed on the terminal; keep it from carrying control bytes.
std::string printable(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0' && out.size() < 64; ++p)
    out.push_back(*p >= 0x20 && *p < 0x7F ? *p : '?');
  return out;
}

bool inputGone() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}
}  // namespace

std::unique_ptr<SystemTerminal> openTerminal(Screen& screen, std::string& error) {
  if (terminalRestoreArmed()) {
    error = "Palvio: il terminale è già in uso";
    return nullptr;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "Palvio: va avviato in un terminale (ingresso e uscita standard non lo sono)";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "Palvio: tipo di terminale sconosciuto (TERM non è impostato)";
    return nullptr;
  }
  const TermSupport support = terminfoSupport();
  if (support == TermSupport::kUnknown) {
    error = "Palvio: tipo di terminale sconosciuto (TERM=" + printable(term) + ")";
    return nullptr;
  }
  if (support == TermSupport::kNoCursorMotion) {
    error = "Palvio: il terminale non sa posizionare il cursore (TERM=" + printable(term) + ")";
    return nullptr;
  }
  chooseLocale();
  keepTerminalModes();
  // The window size comes from the terminal even when a stale LINES/COLUMNS is exported.
  use_tioctl(TRUE);
  ::screen* curses = newterm(nullptr, stdout, stdin);
  if (curses == nullptr) {
    error = "Palvio: impossibile usare il terminale (TERM=" + printable(term) + ")";
    return nullptr;
  }
  set_term(curses);
  // Raw keys: Ctrl+C, Ctrl+S, Ctrl+Q and Ctrl+Z are keys, they neither kill nor freeze.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  defineMissingKeys();
  const ColorMode colors = setupColors();
  armTerminalRestore();
  return std::unique_ptr<NcursesTerminal>(new NcursesTerminal(screen, curses, colors));
}

NcursesTerminal::NcursesTerminal(Screen& screen, ::screen* curses, ColorMode colors)
    : screen_(screen),
      curses_(curses),
      colors_(colors),
      shown_(static_cast<std::size_t>(Screen::kWidth * Screen::kHeight)) {}

NcursesTerminal::~NcursesTerminal() {
  close();
}

void NcursesTerminal::close() {
  if (curses_ == nullptr) return;
  // After restoreTerminalNow() the terminal is already back; endwin() would only move the
  // shell's cursor.
  if (terminalRestoreArmed()) endwin();
  disarmTerminalRestore();
  delscreen(curses_);
  curses_ = nullptr;
}

bool NcursesTerminal::largeEnough() const {
  return getmaxy(stdscr) >= Screen::kHeight && getmaxx(stdscr) >= Screen::kWidth;
}

Key NcursesTerminal::readKey() {
  if (waiting_) {
    Key key = *waiting_;
    waiting_.reset();
    return key;
  }
  refresh();
  for (;;)
    if (auto key = nextKey(true)) return *key;
}

bool NcursesTerminal::keyWaiting() {
  if (!waiting_) waiting_ = nextKey(false);
  return waiting_.has_value();
}

// Waiting, one read of the terminal (nullopt for a key the program ignores or a resize).
// Without waiting, ignored keys are skipped until a real one comes or nothing is left.
std::optional<Key> NcursesTerminal::nextKey(bool wait) {
  if (curses_ == nullptr) return std::nullopt;
  wtimeout(stdscr, wait ? -1 : 0);
  for (;;) {
    wint_t code = 0;
    const int status = wget_wch(stdscr, &code);
    if (status == ERR) {
      if (!wait) return std::nullopt;
      // A blocking read fails for good only when the terminal has gone away; waiting for
      // ever on it would spin.
      if (inputGone()) {
        restoreTerminalNow();
        throw TerminalGone{};
      }
      return std::nullopt;
    }
    if (status == KEY_CODE_YES && code == KEY_RESIZE) {
      redrawAfterResize();
    } else if (auto key = decodeKey(status, code); key && largeEnough()) {
      return key;
    }
    if (wait) return std::nullopt;
  }
}

void NcursesTerminal::redrawAfterResize() {
  werase(stdscr);
  clearok(curscr, TRUE);
  shownValid_ = false;
  refresh();
}

void NcursesTerminal::refresh() {
  if (curses_ == nullptr) return;
  if (!largeEnough()) {
    showSizeNotice();
    return;
  }
  if (!shownValid_ || screen_.version() != shownVersion_) drawChangedCells();
  placeCursor();
  wrefresh(stdscr);
}

void NcursesTerminal::showSizeNotice() {
  const std::wstring notice = sizeNotice(getmaxx(stdscr), getmaxy(stdscr));
  werase(stdscr);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  mvwaddnwstr(stdscr, 0, 0, notice.c_str(), getmaxx(stdscr));
  curs_set(0);
  cursorState_ = 0;
  shownValid_ = false;
  wrefresh(stdscr);
}

void NcursesTerminal::drawChangedCells() {
  for (int row = 1; row <= Screen::kHeight; ++row) {
    for (int column = 1; column <= Screen::kWidth; ++column) {
      const Cell cell = screen_.cell(column, row);
      Cell& shown = shown_[cellIndex(column, row)];
      if (shownValid_ && shown == cell) continue;
      const wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), L'\0'};
      const CursesStyle style = cursesStyle(cell.attr, colors_);
      cchar_t drawn;
      setcchar(&drawn, glyph, style.attributes, style.pair, nullptr);
      // The bottom-right cell reports an error (the cursor cannot advance) but is drawn.
      mvwadd_wch(stdscr, row - 1, column - 1, &drawn);
      shown = cell;
    }
  }
  shownValid_ = true;
  shownVersion_ = screen_.version();
}

void NcursesTerminal::placeCursor() {
  const int wanted = screen_.cursorVisible() ? 1 : 0;
  if (wanted != cursorState_) {
    curs_set(wanted);
    cursorState_ = wanted;
  }
  if (wanted == 1)
    wmove(stdscr, screen_.absoluteCursorRow() - 1, screen_.absoluteCursorColumn() - 1);
}

}  // namespace palvio::platform
