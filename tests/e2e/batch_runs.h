// The batch runs of the real binary off a terminal: a rating report small enough to read, and
// a run in a directory with its keys coming through a pipe.
#pragma once

#include <string>
#include <vector>

#include "e2e/child_process.h"

namespace palvio::e2e {

inline const std::string kBatchBanner =
    "\r\n\r\nPalvio : Programma Ufficiale P.L.C.R. per Gestione Tornei\r\n\r\n"
    "         Versione 2.58    -    25-04-1997\r\n\r\n";

inline const std::string kDirectoryInUse =
    " Il torneo di questa cartella \x8A gi\x85 aperto in un'altra copia di Palvio!!!\r\n"
    " Chiudere quella copia e riprovare.\r\n\r\n";

// Rating.TXT of two players: Rossi Mario beat Bianchi Luca by 30 discs.
inline std::string twoPlayerRatingReport() {
  const std::string rule(43, '-');
  auto block = [&](const std::string& player, const std::string& game) {
    return rule + "\r\n" + player + "\r\n" + rule + "\r\n" + game + "\r\n" + rule + "\r\n\r\n\r\n";
  };
  return "Torneo di Prova\r\n\r\nNumero Partecipanti : 2\r\n\r\n" +
         block("Rossi Mario                   ", "   Bianchi Luca                  : +30") +
         block("Bianchi Luca                  ", "   Rossi Mario                   : -30");
}

// palvio with `arguments` in `directory`, `input` on standard input through a pipe, output to
// a pipe; `environment` as ProcessOptions takes it.
inline ProcessResult runPalvioOnPipe(const std::string& directory,
                                     const std::vector<std::string>& arguments,
                                     const std::string& input = {},
                                     const std::vector<std::string>& environment = {}) {
  ProcessOptions options;
  options.directory = directory;
  options.input = input;
  options.environment = environment;
  std::vector<std::string> argv = {PALVIO_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return runProcess(argv, options);
}

}  // namespace palvio::e2e
