#include "platform/locale_text.h"

#include <gtest/gtest.h>

#include <string>

namespace palvio::platform {
namespace {

// "è già", a double frame corner and a line end, in CP437.
const std::string kText = "\x8A gi\x85 \xC9\r\n";

TEST(LocaleText, EachCodesetGetsItsOwnCharacters) {
  struct Case {
    const char* codeset;
    std::string written;
  };
  const Case cases[] = {
      {"UTF-8", "\xC3\xA8 gi\xC3\xA0 \xE2\x95\x94\r\n"},
      {"utf8", "\xC3\xA8 gi\xC3\xA0 \xE2\x95\x94\r\n"},
      // The C locale's codeset, and no locale at all: today's terminals are UTF-8.
      {"ANSI_X3.4-1968", "\xC3\xA8 gi\xC3\xA0 \xE2\x95\x94\r\n"},
      {"", "\xC3\xA8 gi\xC3\xA0 \xE2\x95\x94\r\n"},
      // Latin-1 has the letters, not the frame.
      {"ISO-8859-1", "\xE8 gi\xE0 ?\r\n"},
      {"ISO-8859-15", "\xE8 gi\xE0 ?\r\n"},
      {"IBM437", kText},
      {"CP437", kText},
      {"NO-SUCH-CODESET", "\xC3\xA8 gi\xC3\xA0 \xE2\x95\x94\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocaleText(c.codeset).convert(kText), c.written) << c.codeset;
}

TEST(LocaleText, AsciiAndControlBytesPassAsTheyAre) {
  std::string ascii;
  for (int byte = 0; byte < 0x80; ++byte) ascii += static_cast<char>(byte);
  EXPECT_EQ(LocaleText("UTF-8").convert(ascii), ascii);
  EXPECT_EQ(LocaleText("ISO-8859-1").convert(ascii), ascii);
}

TEST(LocaleText, TheEnvironmentsCodesetLcAllFirstThenLcCtypeThenLang) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    const char* codeset;
  };
  // Locales that need not be installed are taken by the codeset their names carry.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "ANSI_X3.4-1968"},
      {nullptr, nullptr, "C.UTF-8", "UTF-8"},
      {nullptr, nullptr, "xx_XX.ISO-8859-1", "ISO-8859-1"},
      {nullptr, "xx_XX.ISO-8859-15@euro", "C.UTF-8", "ISO-8859-15"},
      {"C.UTF-8", "xx_XX.ISO-8859-15", "xx_XX.IBM437", "UTF-8"},
      {nullptr, nullptr, "xx_XX", ""},
  };
  for (const Case& c : cases) {
    for (auto [name, value] : {std::pair{"LC_ALL", c.lcAll}, std::pair{"LC_CTYPE", c.lcCtype},
                               std::pair{"LANG", c.lang}}) {
      if (value != nullptr)
        setenv(name, value, 1);
      else
        unsetenv(name);
    }
    EXPECT_EQ(LocaleText::environmentCodeset(), c.codeset) << c.codeset;
  }
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  unsetenv("LANG");
}

}  // namespace
}  // namespace palvio::platform
