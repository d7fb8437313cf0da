// Standard input and output on Windows. On the console the texts are shown through the
// console's Unicode calls, CP437 glyphs converted, whatever its code page; keys are read as
// console key events. A pipe or a file gets the texts in UTF-8 (locale_text_win32.cpp) and
// gives its bytes as they are, as on Linux.
#include "platform/plain_console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace palvio::platform {

namespace {

HANDLE input() {
  return GetStdHandle(STD_INPUT_HANDLE);
}

HANDLE output() {
  return GetStdHandle(STD_OUTPUT_HANDLE);
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

void writePipe(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void writeConsole(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    // Line ends and the counters' carriage return drive the console; glyphs are drawn.
    const bool control = code == '\r' || code == '\n' || code == '\b' || code == '\a';
    text.push_back(control ? static_cast<wchar_t>(code)
                           : static_cast<wchar_t>(cp437ToUnicode(code)));
  }
  DWORD written = 0;
  WriteConsoleW(output(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::optional<unsigned char> readPipeByte() {
  unsigned char byte = 0;
  DWORD got = 0;
  if (ReadFile(input(), &byte, 1, &got, nullptr) == 0 || got != 1) return std::nullopt;
  return byte;
}

// One key pressed at the console: its character in CP437, or 0 for a key without one (an
// arrow, F1), as DOS gives an extended key's first byte; Esc is 27.
std::optional<unsigned char> readConsoleKey(bool discardPending) {
  const HANDLE in = input();
  if (discardPending) FlushConsoleInputBuffer(in);
  DWORD savedMode = 0;
  GetConsoleMode(in, &savedMode);
  // Ctrl+C is a key here too, as in raw mode on a terminal.
  SetConsoleMode(in, savedMode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
                                                     ENABLE_ECHO_INPUT));
  std::optional<unsigned char> key;
  for (;;) {
    INPUT_RECORD record{};
    DWORD got = 0;
    if (ReadConsoleInputW(in, &record, 1, &got) == 0 || got != 1) break;
    if (record.EventType != KEY_EVENT || record.Event.KeyEvent.bKeyDown == 0) continue;
    const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
    const wchar_t typed = event.uChar.UnicodeChar;
    // Shift, Ctrl, Alt and the lock keys alone are not keys.
    if (typed == 0 && (event.wVirtualKeyCode == VK_SHIFT || event.wVirtualKeyCode == VK_CONTROL ||
                       event.wVirtualKeyCode == VK_MENU || event.wVirtualKeyCode == VK_CAPITAL ||
                       event.wVirtualKeyCode == VK_NUMLOCK || event.wVirtualKeyCode == VK_SCROLL))
      continue;
    if (event.wVirtualKeyCode == VK_ESCAPE) {
      key = 0x1B;
    } else if (typed == 0) {
      key = 0;
    } else if (typed < 0x80) {
      key = static_cast<unsigned char>(typed);
    } else {
      key = unicodeToCp437(static_cast<char32_t>(typed)).value_or('?');
    }
    break;
  }
  SetConsoleMode(in, savedMode);
  return key;
}

}  // namespace

StdioConsole::StdioConsole()
    : inputIsTerminal_(isConsole(input())),
      outputIsTerminal_(isConsole(output())),
      localeText_(LocaleText::environmentCodeset()) {
  // A pipe gets the texts' own line ends, not the C library's "\r\n" for each "\n".
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

void StdioConsole::show(std::string_view bytes) {
  if (outputIsTerminal_)
    writeConsole(bytes);
  else
    writePipe(localeText_.convert(bytes));
}

std::optional<unsigned char> StdioConsole::waitKey() {
  return inputIsTerminal_ ? readConsoleKey(true) : readPipeByte();
}

std::optional<unsigned char> StdioConsole::readByte() {
  return inputIsTerminal_ ? readConsoleKey(false) : readPipeByte();
}

}  // namespace palvio::platform
