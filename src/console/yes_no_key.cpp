/*
 * Waits for the answer to a question: readYesNo narrows readAnswerLetter to S and N and maps the
 * missing letter, which stands for ESC, to kEscape.
 */
#include "console/yes_no_key.h"

#include "platform/keys.h"

namespace palvio::console {

std::optional<char> readAnswerLetter(Console& console, std::string_view letters,
                                     bool escapeAccepted) {
  for (;;) {
    const platform::Key key = readKey(console);
    if (key.extended) continue;
    if (escapeAccepted && key == platform::keys::kEsc) return std::nullopt;
    const int letter = upcaseKey(key.code);
    // The range is tested before the cast, so a code above 127 cannot turn into another character.
    if (letter > 0 && letter < 128 && letters.find(static_cast<char>(letter)) != letters.npos)
      return static_cast<char>(letter);
  }
}

Answer readYesNo(Console& console, bool escapeAccepted) {
  const std::optional<char> letter = readAnswerLetter(console, "SN", escapeAccepted);
  if (!letter) return Answer::kEscape;
  return *letter == 'S' ? Answer::kYes : Answer::kNo;
}

}  // namespace palvio::console
