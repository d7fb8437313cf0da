/*
 * Supplies the text of the help windows as constant tables, one per screen, with each entry
 * pairing a row of the window's inside with the words printed there. helpText picks a table and
 * returns a view of it, which showHelpWindow walks, placing each line by its own row number. A row
 * missing from a table therefore stays blank, which is how paragraphs are spaced. The window spans
 * columns 10-70 and rows 4-23 with its frame, so the inside offers 18 rows of 59 columns. The
 * tables are plain literals tied to no key handling, so a change to a screen's keys has to be
 * repeated here by hand.
 */
#include "console/help_texts.h"

namespace palvio::console {

namespace {

// Accented letters are CP437 bytes: \x8a is "e grave", \x85 is "a grave".

constexpr HelpLine kMainMenu[] = {
    {1, "- Utilizzo del Menu -"},
    {3, "Usare i tasti freccia SU e GIU per selezionare"},
    {4, "l'opzione che interessa."},
    {5, "Le opzioni scurite non sono selezionabili."},
    {7, "Il numero del TURNO indica quale turno \x8a in attuale"},
    {8, "svolgimento;"},
    {9, "Ogni turno inizia dopo un nuovo accoppiamento che segna"},
    {10, "anche la fine di quello precedente."},
};

// Reaches row 18, the last one inside the window, so another line fits only in one of the blank
// rows. Rows 4 to 8 are word for word those of kPlayerEntry; a change to them belongs in both
// tables.
constexpr HelpLine kTeamEntry[] = {
    {1, "- Come inserire le Squadre -"},
    {3, "Usare i tasti freccia per selezionare la squadra"},
    {4, "da editare, INVIO per confermare l'immissione."},
    {5, "Ctrl+Y per cancellare un giocatore."},
    {6, "Dopo l'inserimento dell'ultimo giocatore ricordare"},
    {7, "di confermare la sua immissione con INVIO prima di"},
    {8, "uscire con ESC."},
    {10, "Ogni squadra deve essere immessa in questo modo :"},
    {11, "- Nome della Squadra"},
    {12, "- Giocatore di prima scacchiera"},
    {13, "- Giocatore di seconda scacchiera"},
    {14, "- Giocatore di terza scacchiera"},
    {16, "Tutti i componenti di ogni squadra hanno uno stesso"},
    {17, "numero alla loro sinistra, quest'ultimo indica a quale"},
    {18, "squadra appartengono quei giocatori."},
};

constexpr HelpLine kPlayerEntry[] = {
    {1, "- Come inserire i giocatori -"},
    {3, "Usare i tasti freccia per selezionare il giocatore"},
    {4, "da editare, INVIO per confermare l'immissione."},
    {5, "Ctrl+Y per cancellare un giocatore."},
    {6, "Dopo l'inserimento dell'ultimo giocatore ricordare"},
    {7, "di confermare la sua immissione con INVIO prima di"},
    {8, "uscire con ESC."},
    {10, "Per l'utilizzo del DATABASE dei nomi usare i tasti"},
    {11, "PgUp e PgDn per selezionare il giocatore da inserire"},
    {12, "e poi confermare con INS o HOME."},
    {13, "Saranno visualizzati nella finestra DATABASE solo"},
    {14, "quei giocatori avente il nome che inizia con le lettere"},
    {15, "appena editate alla posizione del cursore."},
    {17, "Se i giocatori sono di numero dispari il BYE sar\x85"},
    {18, "inserito automaticamente."},
};

constexpr HelpLine kPairings[] = {
    {1, "- Visualizzazione degli accoppiamenti -"},
    {3, "Usare i tasti freccia SU e GIU per far scorrere gli"},
    {4, "accoppiamenti sullo schermo."},
    {6, "Ricordare che in ogni accoppiamento il primo giocatore"},
    {7, "visualizzato gioca con il nero ed il secondo gioca"},
    {8, "con il bianco."},
    {10, "Qualora sia installata una stampante \x8a possibile stampare"},
    {11, "gli accoppiamenti su carta."},
};

// A \x escape takes in every hex digit that follows it. Here a space ends it; an accented letter
// directly before a-f or a digit would need the literal split in two.
constexpr HelpLine kWithdrawal[] = {
    {1, "- Selezione di un ritirato -"},
    {3, "Usare i tasti freccia SU e GIU per selezionare"},
    {4, "il giocatore ritirato e confermare con INVIO."},
    {6, "INVIO su un giocatore gi\x85 ritirato lo fa rientrare"},
    {7, "in gioco dal turno successivo."},
    {9, "Il BYE \x8a trattato come un giocatore ritirato."},
    {11, "Il tasto A, prima di accoppiare il turno successivo,"},
    {12, "segna il giocatore assente per quel solo turno."},
    {14, "Su un turno accoppiato e non ancora giocato il ritiro"},
    {15, "vale da quel turno: la partita \x8a vinta a forfait"},
    {16, "dall'avversario."},
};

// Lines other than the title start at column 2, leaving 58 characters of the 59 columns. Row 3
// here uses all 58, ending in column 59, so it cannot grow.
constexpr HelpLine kResultEntry[] = {
    {1, "- Come inserire i risultati -"},
    {3, "Usare i tasti freccia per andare sul punteggio da editare."},
    {5, "Non \x8a permesso inserire un punteggio la cui somma"},
    {6, "sia maggiore di 64 pedine."},
    {8, "Premendo ESC si uscir\x85 dalla finestra senza perdere"},
    {9, "i punteggi immessi, a meno che non si usino le"},
    {10, "funzioni TURNO PRECEDENTE o SUCCESSIVO."},
    {12, "Per confermare premere INVIO, in caso di errore"},
    {13, "sar\x85 mostrata una finestra indicante il punteggio"},
    {14, "errato."},
    {16, "Il tasto F segna la partita come non giocata: vinta dal"},
    {17, "nero (FV--FP), dal bianco (FP--FV) o persa da entrambi."},
};

constexpr HelpLine kStandings[] = {
    {1, "- Visualizzazione della classifica -"},
    {3, "Usare i tasti freccia SU e GIU per far scorrere la"},
    {4, "classifica sullo schermo."},
    {6, "I giocatori ritirati sono visualizzati alla fine"},
    {7, "in ordine inverso di ritiro."},
    {9, "Qualora sia installata una stampante \x8a possibile stampare"},
    {10, "la classifica su carta."},
};

}  // namespace

// The tables have static storage, so the returned span stays valid for the whole run. Its length
// comes from the array type, so adding a line needs no count updated. teamMode matters for context
// 2 only.
std::span<const HelpLine> helpText(int context, bool teamMode) {
  switch (context) {
    case 1:
      return kMainMenu;
    case 2:
      // One branch is made a span explicitly so that the other converts to it. Both tables now
      // hold 15 lines, but with unequal lengths the bare arrays would decay to pointers, from
      // which no span can be built.
      return teamMode ? std::span<const HelpLine>(kTeamEntry) : kPlayerEntry;
    case 3:
      return kPairings;
    case 4:
      return kWithdrawal;
    case 5:
      return kResultEntry;
    case 6:
      return kStandings;
    default:
      // An empty span makes the printing loop run zero times; the window still waits for ESC.
      return {};
  }
}

}  // namespace palvio::console
