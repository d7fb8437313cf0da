// Keys as the screens see them: the DOS codes of the BIOS keyboard.
//
// An ordinary key carries its character code (CP437; 13 Enter, 27 Esc, 8 Backspace, 25 Ctrl+Y);
// an extended key carries the scan code that followed the 0 (59 F1, 72 Up ...).
#pragma once

#include <cstdint>

namespace palvio::platform {

struct Key {
  std::uint8_t code = 0;
  bool extended = false;
  friend bool operator==(const Key&, const Key&) = default;
};

namespace keys {
inline constexpr Key kBackspace{8, false};
inline constexpr Key kEnter{13, false};
inline constexpr Key kCtrlR{18, false};
inline constexpr Key kCtrlY{25, false};
inline constexpr Key kEsc{27, false};
inline constexpr Key kSpace{32, false};
inline constexpr Key kF1{59, true};
inline constexpr Key kHome{71, true};
inline constexpr Key kUp{72, true};
inline constexpr Key kPgUp{73, true};
inline constexpr Key kLeft{75, true};
inline constexpr Key kRight{77, true};
inline constexpr Key kEnd{79, true};
inline constexpr Key kDown{80, true};
inline constexpr Key kPgDn{81, true};
inline constexpr Key kIns{82, true};
inline constexpr Key kDel{83, true};

constexpr Key character(std::uint8_t code) {
  return Key{code, false};
}
}  // namespace keys

}  // namespace palvio::platform
