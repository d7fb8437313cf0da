// Standard input and output on Windows. On the console the texts are shown through the
// console's Unicode calls, CP437 glyphs converted, whatever its code page; keys are read as
// console key events. On a pipe or a file the bytes go and come as they are, as on Linux.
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

void writeOut(std::string_view bytes, bool toConsole) {
  if (!toConsole) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
    return;
  }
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

// One key pressed at the console: its character in CP437, or ESC for a key without one
// (an arrow, F1), as the first byte of its sequence would be on a terminal.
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
    if (typed == 0) {
      key = 0x1B;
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
    : inputIsTerminal_(isConsole(input())), outputIsTerminal_(isConsole(output())) {
  // A pipe gets the texts' own line ends, not the C library's "\r\n" for each "\n".
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

void StdioConsole::write(std::string_view bytes) {
  finishCounter();
  writeOut(bytes, outputIsTerminal_);
}

void StdioConsole::waitKey() {
  if (inputIsTerminal_)
    readConsoleKey(true);
  else
    readPipeByte();
}

std::optional<unsigned char> StdioConsole::readByte() {
  return inputIsTerminal_ ? readConsoleKey(false) : readPipeByte();
}

void StdioConsole::counter(std::string_view textWithValue) {
  if (outputIsTerminal_)
    writeOut(textWithValue, true);
  else
    pendingCounter_ = textWithValue;
}

void StdioConsole::finishCounter() {
  if (pendingCounter_.empty()) return;
  writeOut(pendingCounter_, outputIsTerminal_);
  pendingCounter_.clear();
}

}  // namespace palvio::platform
