#include "platform/console_mapping.h"

#include <array>
#include <utility>

#include "platform/cp437.h"
#include "platform/typed_key.h"

namespace palvio::platform {

namespace {

// The virtual-key codes (winuser.h) of the keys that are scan codes for the program.
constexpr std::array<std::pair<std::uint16_t, std::uint8_t>, 11> kExtendedKeys{{
    {0x70, 59},  // VK_F1
    {0x24, 71},  // VK_HOME
    {0x26, 72},  // VK_UP
    {0x21, 73},  // VK_PRIOR
    {0x25, 75},  // VK_LEFT
    {0x27, 77},  // VK_RIGHT
    {0x23, 79},  // VK_END
    {0x28, 80},  // VK_DOWN
    {0x22, 81},  // VK_NEXT
    {0x2D, 82},  // VK_INSERT
    {0x2E, 83},  // VK_DELETE
}};

constexpr std::uint16_t kVirtualKeyBackspace = 0x08;
constexpr std::uint16_t kVirtualKeyEnter = 0x0D;
constexpr std::uint16_t kVirtualKeyEscape = 0x1B;
constexpr std::uint8_t kBlinkBit = 0x80;
// The control-key bits of a key event (wincon.h).
constexpr std::uint32_t kLeftAlt = 0x0002;
constexpr std::uint32_t kEitherCtrl = 0x0004 | 0x0008;

}  // namespace

ConsoleCell consoleCell(Cell cell, bool blinkShown) {
  std::uint16_t attributes = cell.attr & 0x7F;
  if ((cell.attr & kBlinkBit) != 0 && !blinkShown)
    attributes = static_cast<std::uint16_t>((attributes & 0x70) | ((attributes >> 4) & 0x07));
  return {static_cast<char16_t>(cp437ToUnicode(cell.ch)), attributes};
}

std::optional<Key> consoleKey(std::uint16_t virtualKey, char16_t typed) {
  for (const auto& [code, scan] : kExtendedKeys)
    if (code == virtualKey) return Key{scan, true};
  // Ctrl+Enter and Ctrl+Backspace type other control characters; they are the same keys.
  if (virtualKey == kVirtualKeyEnter) return keys::kEnter;
  if (virtualKey == kVirtualKeyBackspace) return keys::kBackspace;
  // Some consoles (Wine's on a terminal, Alt+Esc) send Esc without its character.
  if (virtualKey == kVirtualKeyEscape) return keys::kEsc;
  // A lone surrogate is half of a character CP437 cannot have.
  if (typed == 0 || (typed >= 0xD800 && typed <= 0xDFFF)) return std::nullopt;
  return typedCharacterKey(static_cast<char32_t>(typed));
}

bool escapeComesFirst(std::uint32_t controlKeys, char16_t typed) {
  return typed != 0 && (controlKeys & kLeftAlt) != 0 && (controlKeys & kEitherCtrl) == 0;
}

}  // namespace palvio::platform
