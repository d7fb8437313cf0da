#include "core/session/startup.h"

#include <cstdio>

namespace palvio::core {

int runPalvio(int, char**) {
  std::fputs("\r\n\r\nPalvio : Programma Ufficiale P.L.C.R. per Gestione Tornei\r\n\r\n", stdout);
  return 0;
}

}  // namespace palvio::core
