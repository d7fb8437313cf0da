/*
 * Translates curses input into DOS keys. Function keys are looked up in a table of scan codes,
 * while characters go through typedCharacterKey() once Enter and Backspace are picked out.
 * Sequences must be defined before keys are read, or curses delivers the unknown ones as separate
 * characters.
 */
#include "platform/ncurses_keys.h"

#include <array>
#include <utility>

#include "platform/typed_key.h"

namespace palvio::platform {

namespace {
constexpr std::array<std::pair<const char*, int>, 23> kCommonSequences{{
    {"\033[A", KEY_UP},    {"\033OA", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT}, {"\033OC", KEY_RIGHT},  {"\033[D", KEY_LEFT},   {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},  {"\033OH", KEY_HOME},   {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},
    {"\033[F", KEY_END},   {"\033OF", KEY_END},    {"\033[4~", KEY_END},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
    {"\033OP", KEY_F(1)},  {"\033[11~", KEY_F(1)}, {"\033[[A", KEY_F(1)},
}};

// Several curses codes may share a scan code: the keypad corners KEY_A1, KEY_A3, KEY_C1 and KEY_C3
// act as Home, PgUp, End and PgDn.
constexpr std::array<std::pair<int, std::uint8_t>, 16> kExtendedKeys{{
    {KEY_F(1), 59},
    {KEY_HOME, 71},
    {KEY_A1, 71},
    {KEY_UP, 72},
    {KEY_PPAGE, 73},
    {KEY_A3, 73},
    {KEY_LEFT, 75},
    {KEY_RIGHT, 77},
    {KEY_END, 79},
    {KEY_C1, 79},
    {KEY_DOWN, 80},
    {KEY_NPAGE, 81},
    {KEY_C3, 81},
    {KEY_IC, 82},
    {KEY_DC, 83},
    {KEY_SDC, 83},
}};

std::optional<Key> decodeFunctionKey(int code) {
  if (code == KEY_ENTER) return keys::kEnter;
  if (code == KEY_BACKSPACE) return keys::kBackspace;
  for (const auto& [curses, scan] : kExtendedKeys)
    if (curses == code) return Key{scan, true};
  return std::nullopt;
}

// Terminals send either 127 or 8 for Backspace, and Enter as CR or LF, so these are settled before
// the general conversion.
std::optional<Key> decodeCharacter(wint_t code) {
  if (code == '\n' || code == '\r') return keys::kEnter;
  if (code == 127 || code == '\b') return keys::kBackspace;
  return typedCharacterKey(static_cast<char32_t>(code));
}
}  // namespace

void defineMissingKeys() {
  // key_defined() gives 0 only for a free sequence; a negative result means it conflicts with a
  // longer bound one, which is left alone too.
  for (const auto& [sequence, code] : kCommonSequences)
    if (key_defined(sequence) == 0) define_key(sequence, code);
}

std::optional<Key> decodeKey(int status, wint_t code) {
  if (status == KEY_CODE_YES) return decodeFunctionKey(static_cast<int>(code));
  if (status == OK) return decodeCharacter(code);
  return std::nullopt;
}

}  // namespace palvio::platform
