// The one line shown in place of the screen while the terminal or console window is smaller
// than 80x25.
#pragma once

#include <string>

namespace palvio::platform {

std::wstring sizeNotice(int columns, int rows);

}  // namespace palvio::platform
