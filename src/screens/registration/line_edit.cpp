#include "screens/registration/line_edit.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace palvio::screens {

void insertCharacter(std::span<char> field, int position, char c) {
  const auto at = static_cast<std::size_t>(position);
  if (position < 0 || at >= field.size()) return;
  std::copy_backward(field.begin() + static_cast<std::ptrdiff_t>(at), field.end() - 1, field.end());
  field[at] = c;
}

void deleteCharacter(std::span<char> field, int position) {
  const auto at = static_cast<std::size_t>(position);
  if (position < 0 || field.empty() || at > field.size()) return;
  if (at < field.size())
    std::copy(field.begin() + static_cast<std::ptrdiff_t>(at) + 1, field.end(),
              field.begin() + static_cast<std::ptrdiff_t>(at));
  field.back() = ' ';
}

void printField(platform::Screen& screen, std::span<const char> field, int width) {
  // A row never holds more than the screen is wide; the look-up redraws 16 of them before every
  // key, so the text is put together without allocating.
  std::array<char, platform::Screen::kWidth> text;
  const std::size_t length =
      static_cast<std::size_t>(std::clamp(width, 0, platform::Screen::kWidth));
  std::fill_n(text.begin(), length, ' ');
  for (std::size_t i = 0; i < length && i < field.size() && field[i] != '\0'; ++i) {
    const char c = field[i];
    text[i] = c == '\a' || c == '\b' || c == '\n' || c == '\r' ? ' ' : c;
  }
  screen.cputs(std::string_view(text.data(), length));
}

}  // namespace palvio::screens
