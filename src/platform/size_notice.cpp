/*
 * Builds the warning for a window that is too small, taking the required size from Screen.
 */
#include "platform/size_notice.h"

#include <cwchar>

#include "platform/screen.h"

namespace palvio::platform {

std::wstring sizeNotice(int columns, int rows) {
  wchar_t notice[96];
  // swprintf expects the capacity in wide characters, not bytes.
  std::swprintf(notice, sizeof notice / sizeof notice[0],
                L"Il terminale deve essere almeno %dx%d, ora è %dx%d", Screen::kWidth,
                Screen::kHeight, columns, rows);
  return notice;
}

}  // namespace palvio::platform
