// The key of a character typed at the keyboard, whatever delivered it (curses, the Windows
// console).
#pragma once

#include <optional>

#include "platform/keys.h"

namespace palvio::platform {

// ASCII as it is; anything else by its CP437 glyph. nullopt for characters code page 437
// lacks and for glyphs of its control range: a typed "♪" or "←" is text, not Enter or Esc.
std::optional<Key> typedCharacterKey(char32_t code);

}  // namespace palvio::platform
