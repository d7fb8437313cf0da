// The plain console's CP437 text in the characters the user's terminal or pipe expects.
//
// Every text of the program is CP437, and the files keep it; what the banner and the batch
// runs write to standard output is turned into the encoding of the locale (LC_ALL, LC_CTYPE,
// LANG): UTF-8 under a UTF-8 locale and under the C/POSIX locale (a terminal today is UTF-8
// unless told otherwise); CP437 as it stands under a CP437 locale; under any other codeset
// (Latin-1, Latin-9 ...) each character in that codeset, "?" where it has none. ASCII bytes,
// the line ends among them, pass as they are.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace palvio::platform {

class LocaleText {
 public:
  // The codeset of the environment's locale. A locale that is named but not installed is
  // taken at its word: the codeset its name carries ("it_IT.ISO-8859-1").
  static std::string environmentCodeset();

  explicit LocaleText(std::string_view codeset);

  std::string convert(std::string_view cp437) const;

 private:
  std::array<std::string, 128> upperHalf_;  // what bytes 0x80-0xFF become
};

}  // namespace palvio::platform
