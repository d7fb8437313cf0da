#include "platform/console_terminal_win32.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <vector>

#include "platform/size_notice.h"

namespace palvio::platform {

namespace {

constexpr DWORD kBlinkMilliseconds = 500;

// What openTerminal() found and changed, for the way back from anywhere: a console control
// handler runs on a thread of its own, a crash filter in the middle of anything.
struct ConsoleBefore {
  HANDLE output = INVALID_HANDLE_VALUE;  // the console's own screen buffer
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE ours = INVALID_HANDLE_VALUE;
  DWORD inputMode = 0;
  SMALL_RECT window{};
  COORD bufferSize{};
};

ConsoleBefore before;
std::atomic<bool> armed{false};
LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;

BOOL WINAPI onConsoleEvent(DWORD event) {
  // Ctrl+C arrives as a key while input is unprocessed; Ctrl+Break, and Ctrl+C from consoles
  // that send it as a signal anyway (Wine's on a terminal), must not end a run mid-save.
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  restoreTerminalNow();
  // The window closed, the user logged off: the system ends the program as it would have.
  return FALSE;
}

LONG WINAPI onCrash(EXCEPTION_POINTERS* exception) {
  restoreTerminalNow();
  return previousFilter != nullptr ? previousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int signal) {
  restoreTerminalNow();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

SMALL_RECT windowOf(HANDLE buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(buffer, &info);
  return info.srWindow;
}

int widthOf(const SMALL_RECT& window) {
  return window.Right - window.Left + 1;
}

int heightOf(const SMALL_RECT& window) {
  return window.Bottom - window.Top + 1;
}

// The buffer gets room for 80x25 and the window is grown to it when the console allows that
// big a window; a console that does not (Windows Terminal, a small screen) keeps its size.
void makeRoom(HANDLE buffer) {
  const SMALL_RECT window = windowOf(buffer);
  const COORD size{static_cast<SHORT>(std::max(widthOf(window), Screen::kWidth)),
                   static_cast<SHORT>(std::max(heightOf(window), Screen::kHeight))};
  SetConsoleScreenBufferSize(buffer, size);
  if (widthOf(window) >= Screen::kWidth && heightOf(window) >= Screen::kHeight) return;
  const COORD largest = GetLargestConsoleWindowSize(buffer);
  const SMALL_RECT wanted{0, 0, static_cast<SHORT>(std::min<int>(size.X, largest.X) - 1),
                          static_cast<SHORT>(std::min<int>(size.Y, largest.Y) - 1)};
  SetConsoleWindowInfo(buffer, TRUE, &wanted);
}

}  // namespace

std::unique_ptr<SystemTerminal> openTerminal(Screen& screen, std::string& error) {
  if (armed) {
    error = "Palvio: il terminale è già in uso";
    return nullptr;
  }
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleMode(input, &inputMode) == 0 || GetConsoleMode(output, &outputMode) == 0 ||
      GetConsoleScreenBufferInfo(output, &info) == 0) {
    error = "Palvio: va avviato in una console (ingresso e uscita standard non lo sono)";
    return nullptr;
  }
  const HANDLE ours =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (ours == INVALID_HANDLE_VALUE) {
    error = "Palvio: impossibile usare la console";
    return nullptr;
  }
  before = ConsoleBefore{output, input, ours, inputMode, info.srWindow, info.dwSize};
  armed = true;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  previousFilter = SetUnhandledExceptionFilter(onCrash);
  std::signal(SIGABRT, onAbort);
  SetConsoleActiveScreenBuffer(ours);
  makeRoom(ours);
  // Raw keys: Ctrl+C is a key, nothing is echoed or edited; the window's size changes come
  // as events.
  SetConsoleMode(input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  return std::unique_ptr<SystemTerminal>(new Win32ConsoleTerminal(screen, ours, input));
}

void restoreTerminalNow() {
  if (!armed.exchange(false)) return;
  SetConsoleActiveScreenBuffer(before.output);
  SetConsoleMode(before.input, before.inputMode);
  // A window grown for our buffer is shrunk back to what it was.
  SetConsoleScreenBufferSize(before.output, before.bufferSize);
  SetConsoleWindowInfo(before.output, TRUE, &before.window);
  FlushConsoleInputBuffer(before.input);
}

Win32ConsoleTerminal::Win32ConsoleTerminal(Screen& screen, void* buffer, void* input)
    : screen_(screen), buffer_(buffer), input_(input) {}

Win32ConsoleTerminal::~Win32ConsoleTerminal() {
  close();
}

void Win32ConsoleTerminal::close() {
  if (buffer_ == nullptr) return;
  restoreTerminalNow();
  SetConsoleCtrlHandler(onConsoleEvent, FALSE);
  SetUnhandledExceptionFilter(previousFilter);
  std::signal(SIGABRT, SIG_DFL);
  CloseHandle(buffer_);
  buffer_ = nullptr;
}

bool Win32ConsoleTerminal::largeEnough() const {
  const SMALL_RECT window = windowOf(buffer_);
  return widthOf(window) >= Screen::kWidth && heightOf(window) >= Screen::kHeight;
}

Key Win32ConsoleTerminal::readKey() {
  refresh();
  while (keys_.empty()) {
    const bool blinking = anyBlinking() && largeEnough();
    takeInput(blinking ? static_cast<int>(kBlinkMilliseconds) : -1);
    if (keys_.empty() && blinking) {
      blinkShown_ = !blinkShown_;
      shownValid_ = false;
      refresh();
    }
  }
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

bool Win32ConsoleTerminal::keyWaiting() {
  if (keys_.empty() && buffer_ != nullptr) takeInput(0);
  return !keys_.empty();
}

void Win32ConsoleTerminal::takeInput(int milliseconds) {
  if (buffer_ == nullptr) return;
  const DWORD wait = milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds);
  if (WaitForSingleObject(input_, wait) != WAIT_OBJECT_0) return;
  INPUT_RECORD records[32];
  DWORD got = 0;
  if (ReadConsoleInputW(input_, records, 32, &got) == 0) {
    // The console has gone away: waiting on it would spin.
    restoreTerminalNow();
    throw TerminalGone{};
  }
  for (DWORD i = 0; i < got; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      shownValid_ = false;
      refresh();
      continue;
    }
    if (record.EventType != KEY_EVENT || record.Event.KeyEvent.bKeyDown == 0) continue;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    const auto key =
        consoleKey(event.wVirtualKeyCode, static_cast<char16_t>(event.uChar.UnicodeChar));
    // Keys typed blind at a window too small to show the screen are dropped.
    if (!key || !largeEnough()) continue;
    const bool escapeFirst =
        escapeComesFirst(event.dwControlKeyState, static_cast<char16_t>(event.uChar.UnicodeChar));
    for (WORD n = 0; n < std::max<WORD>(event.wRepeatCount, 1); ++n) {
      if (escapeFirst) keys_.push_back(keys::kEsc);
      keys_.push_back(*key);
    }
  }
}

bool Win32ConsoleTerminal::anyBlinking() const {
  for (int row = 1; row <= Screen::kHeight; ++row)
    for (int column = 1; column <= Screen::kWidth; ++column)
      if ((screen_.cell(column, row).attr & kBlink) != 0) return true;
  return false;
}

void Win32ConsoleTerminal::refresh() {
  if (buffer_ == nullptr) return;
  if (!largeEnough()) {
    showSizeNotice();
    return;
  }
  if (!shownValid_ || screen_.version() != shownVersion_) drawCells();
  const SMALL_RECT window = windowOf(buffer_);
  CONSOLE_CURSOR_INFO cursor{25, screen_.cursorVisible() ? TRUE : FALSE};
  SetConsoleCursorInfo(buffer_, &cursor);
  if (screen_.cursorVisible()) {
    SetConsoleCursorPosition(
        buffer_, COORD{static_cast<SHORT>(window.Left + screen_.absoluteCursorColumn() - 1),
                       static_cast<SHORT>(window.Top + screen_.absoluteCursorRow() - 1)});
  }
}

void Win32ConsoleTerminal::showSizeNotice() {
  const SMALL_RECT window = windowOf(buffer_);
  const int width = widthOf(window);
  const int height = heightOf(window);
  const std::wstring notice = sizeNotice(width, height);
  const COORD origin{window.Left, window.Top};
  DWORD done = 0;
  FillConsoleOutputCharacterW(buffer_, L' ', static_cast<DWORD>(width * height), origin, &done);
  FillConsoleOutputAttribute(buffer_, kLightGray, static_cast<DWORD>(width * height), origin,
                             &done);
  WriteConsoleOutputCharacterW(
      buffer_, notice.c_str(),
      static_cast<DWORD>(std::min(notice.size(), static_cast<std::size_t>(width))), origin, &done);
  CONSOLE_CURSOR_INFO cursor{25, FALSE};
  SetConsoleCursorInfo(buffer_, &cursor);
  shownValid_ = false;
}

void Win32ConsoleTerminal::drawCells() {
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(Screen::kWidth * Screen::kHeight));
  for (int row = 1; row <= Screen::kHeight; ++row) {
    for (int column = 1; column <= Screen::kWidth; ++column) {
      const std::size_t index = static_cast<std::size_t>((row - 1) * Screen::kWidth + column - 1);
      const ConsoleCell cell = consoleCell(screen_.cell(column, row), blinkShown_);
      cells[index].Char.UnicodeChar = static_cast<WCHAR>(cell.character);
      cells[index].Attributes = cell.attributes;
    }
  }
  const SMALL_RECT window = windowOf(buffer_);
  SMALL_RECT region{window.Left, window.Top, static_cast<SHORT>(window.Left + Screen::kWidth - 1),
                    static_cast<SHORT>(window.Top + Screen::kHeight - 1)};
  WriteConsoleOutputW(buffer_, cells.data(), COORD{Screen::kWidth, Screen::kHeight}, COORD{0, 0},
                      &region);
  shownValid_ = true;
  shownVersion_ = screen_.version();
}

}  // namespace palvio::platform
