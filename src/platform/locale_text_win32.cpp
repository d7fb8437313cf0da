// On Windows the console is written in UTF-16 (plain_console_win32.cpp); what goes to a pipe
// or a file is UTF-8, as under a UTF-8 or the C locale on Linux, so that a batch run's log
// reads the same from both.
#include "platform/cp437.h"
#include "platform/locale_text.h"

namespace palvio::platform {

std::string LocaleText::environmentCodeset() {
  return "UTF-8";
}

LocaleText::LocaleText(std::string_view) {
  for (std::size_t i = 0; i < upperHalf_.size(); ++i) {
    const auto byte = static_cast<char>(0x80 + i);
    upperHalf_[i] = cp437ToUtf8(std::string_view(&byte, 1));
  }
}

}  // namespace palvio::platform
