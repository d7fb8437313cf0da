/*
 * Turns a typed character into a key, passing ASCII through, control codes included, and the rest
 * through code page 437.
 */
#include "platform/typed_key.h"

#include "platform/cp437.h"

namespace palvio::platform {

std::optional<Key> typedCharacterKey(char32_t code) {
  if (code < 0x80) return keys::character(static_cast<std::uint8_t>(code));
  auto byte = unicodeToCp437(code);
  if (!byte || *byte < 0x20 || *byte == 0x7F) return std::nullopt;
  return keys::character(*byte);
}

}  // namespace palvio::platform
