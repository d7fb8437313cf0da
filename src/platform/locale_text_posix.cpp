#include "platform/locale_text.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "platform/cp437.h"

namespace palvio::platform {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));

// "UTF-8", "utf8" and "Utf_8" name one codeset.
std::string canonical(std::string_view codeset) {
  std::string name;
  for (char c : codeset)
    if (c != '-' && c != '_')
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

bool writesUtf8(const std::string& name) {
  return name.empty() || name == "UTF8" || name == "ANSIX3.41968" || name == "ASCII" ||
         name == "USASCII";
}

bool isCp437(const std::string& name) {
  return name == "IBM437" || name == "CP437" || name == "437";
}

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// What the locale's name says after its dot: "ISO-8859-1" of "it_IT.ISO-8859-1@euro".
std::string codesetInName(const std::string& locale) {
  const std::size_t dot = locale.find('.');
  if (dot == std::string::npos) return "";
  return locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
}

// One character in `codeset`, or "?" when it has no such character.
std::string inCodeset(iconv_t converter, std::string in) {
  std::array<char, 16> out{};
  char* inPointer = in.data();
  std::size_t inLeft = in.size();
  char* outPointer = out.data();
  std::size_t outLeft = out.size();
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) ==
          static_cast<std::size_t>(-1) ||
      inLeft != 0)
    return "?";
  return std::string(out.data(), out.size() - outLeft);
}

}  // namespace

std::string LocaleText::environmentCodeset() {
  std::string name = variable("LC_ALL");
  if (name.empty()) name = variable("LC_CTYPE");
  if (name.empty()) name = variable("LANG");
  // Asked of a locale object of its own: the program's global locale stays "C", so that no
  // number in a file is ever written the locale's way.
  locale_t locale = newlocale(LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return codesetInName(name);
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return codeset;
}

LocaleText::LocaleText(std::string_view codeset) {
  const std::string name = canonical(codeset);
  for (std::size_t i = 0; i < upperHalf_.size(); ++i) {
    const auto byte = static_cast<char>(0x80 + i);
    upperHalf_[i] = isCp437(name) ? std::string(1, byte) : cp437ToUtf8(std::string_view(&byte, 1));
  }
  if (writesUtf8(name) || isCp437(name)) return;
  const iconv_t converter = iconv_open(std::string(codeset).c_str(), "UTF-8");
  // A codeset iconv does not know keeps UTF-8, the likeliest.
  if (converter == kNoConverter) return;
  for (std::string& text : upperHalf_) text = inCodeset(converter, text);
  iconv_close(converter);
}

}  // namespace palvio::platform
