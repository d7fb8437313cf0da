/*
 * Writes fixed start-up texts to the plain console with explicit \r\n line ends; only the hint
 * also reads, returning the key it waited for.
 */
#include "session/plain_texts.h"

namespace palvio::session {

void printBanner(platform::PlainConsole& console) {
  console.write("\r\n\r\nPalvio : Programma Ufficiale P.L.C.R. per Gestione Tornei\r\n\r\n");
  console.write("         ");
  console.write(kVersionLine);
  console.write("\r\n\r\n");
}

// Keywords are padded so that 27 characters stand before each colon; a new entry must keep to that
// for the column to line up.
void printUsage(platform::PlainConsole& console) {
  console.write("Usare : Palvio [parametro] [parametro]\r\n\r\n");
  console.write("Parameri possibili :\r\n");
  console.write("                     nulla : Normale torneo con sistema Italo-Svizzero\r\n");
  console.write("                     I     : Torneo con accoppiamenti all'italiana\r\n");
  console.write("                     S     : Torneo a squadre con sistema Italo-Svizzero\r\n");
  console.write("                     S I   : Torneo a squadre con accoppiamenti all'italiana\r\n");
  console.write("                   CalcRat : Calcola le variazioni Rating dopo il Torneo\r\n");
  console.write("                    IntRat : Crea il file per il Rating Internazionale\r\n");
  console.write("                       Web : Crea le pagine web del torneo in web/\r\n\r\n");
}

void printDirectoryInUse(platform::PlainConsole& console) {
  // Accented letters are code page 437 bytes. A hex escape takes in every hex digit after it, so
  // the space after \x85 also keeps the "a" of "aperto" out of it.
  console.write(
      " Il torneo di questa cartella \x8A gi\x85 aperto in un'altra copia di Palvio!!!\r\n");
  console.write(" Chiudere quella copia e riprovare.\r\n\r\n");
}

std::optional<unsigned char> printHintAndWaitKey(platform::PlainConsole& console) {
  console.write("Usare : Palvio /?  per visualizzare i parametri opzionali");
  console.write("\r\n\r\n\r\nBatti un tasto per entrare nel programma...");
  // The key is passed on unjudged: ESC comes back like other keys, and the caller decides what it
  // means.
  return console.waitKey();
}

}  // namespace palvio::session
