/*
 * Checks showHelp: which text belongs to which context, where and in what colours it is drawn,
 * which key closes it, and what the caller gets back. The expected pages are maps from row to
 * text, and expectedRow turns an entry into the exact cells of a screen row. The call blocks until
 * ESC, so what is on screen is examined in the terminal's beforeRead hook, which must also press
 * ESC or the call would have no key to end on. Here the hook and the read counter belong to the
 * terminal, while text and keys go through its `script` member.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_rig.h"
#include "console/help.h"

namespace palvio::console {
namespace {

using testing::ConsoleRig;
using testing::TextWindow;
using testing::textWindow;
using testing::wholeScreen;

// The help window's inside: columns 11-69, rows 5-22; row r of the text is screen row 4 + r.
constexpr int kInsideLeft = 11;
// Both edges count, so a row is 69 - 11 + 1 = 59 cells wide.
constexpr int kInsideRight = 69;
constexpr int kInsideRows = 18;

using HelpPage = std::map<int, std::string>;  // row -> text as the director reads it

// Rows missing from a page, such as 2 and 6 here, are expected to be blank, so a page needs
// entries just for its printed rows. The texts are written without the one-cell indent that
// expectedRow adds.
const HelpPage kMainMenu = {
    {1, "- Utilizzo del Menu -"},
    {3, "Usare i tasti freccia SU e GIU per selezionare"},
    {4, "l'opzione che interessa."},
    {5, "Le opzioni scurite non sono selezionabili."},
    {7, "Il numero del TURNO indica quale turno è in attuale"},
    {8, "svolgimento;"},
    {9, "Ogni turno inizia dopo un nuovo accoppiamento che segna"},
    {10, "anche la fine di quello precedente."},
};
// Context 2 has two pages, and the team mode flag chooses between this one and kPlayerEntry. In
// the other contexts the flag is not expected to matter.
const HelpPage kTeamEntry = {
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
// This page uses row 18, the last one inside the window. Printing there must not scroll the text,
// or each row would be found one higher than expected.
const HelpPage kPlayerEntry = {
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
    {17, "Se i giocatori sono di numero dispari il BYE sarà"},
    {18, "inserito automaticamente."},
};
const HelpPage kPairings = {
    {1, "- Visualizzazione degli accoppiamenti -"},
    {3, "Usare i tasti freccia SU e GIU per far scorrere gli"},
    {4, "accoppiamenti sullo schermo."},
    {6, "Ricordare che in ogni accoppiamento il primo giocatore"},
    {7, "visualizzato gioca con il nero ed il secondo gioca"},
    {8, "con il bianco."},
    {10, "Qualora sia installata una stampante è possibile stampare"},
    {11, "gli accoppiamenti su carta."},
};
const HelpPage kWithdrawal = {
    {1, "- Selezione di un ritirato -"},
    {3, "Usare i tasti freccia SU e GIU per selezionare"},
    {4, "il giocatore ritirato e confermare con INVIO."},
    {6, "I giocatori già ritirati non sono selezionabili."},
    {8, "Il BYE è trattato come un giocatore ritirato."},
};
// Row 3 is the tightest line of the pages: its 58 characters and the indent fill all 59 cells. One
// more character would no longer fit in the row.
const HelpPage kResultEntry = {
    {1, "- Come inserire i risultati -"},
    {3, "Usare i tasti freccia per andare sul punteggio da editare."},
    {5, "Non è permesso inserire un punteggio la cui somma"},
    {6, "sia maggiore di 64 pedine."},
    {8, "Premendo ESC si uscirà dalla finestra senza perdere"},
    {9, "i punteggi immessi, a meno che non si usino le"},
    {10, "funzioni TURNO PRECEDENTE o SUCCESSIVO."},
    {12, "Per confermare premere INVIO, in caso di errore"},
    {13, "sarà mostrata una finestra indicante il punteggio"},
    {14, "errato."},
};
const HelpPage kStandings = {
    {1, "- Visualizzazione della classifica -"},
    {3, "Usare i tasti freccia SU e GIU per far scorrere la"},
    {4, "classifica sullo schermo."},
    {6, "I giocatori ritirati sono visualizzati alla fine"},
    {7, "in ordine inverso di ritiro."},
    {9, "Qualora sia installata una stampante è possibile stampare"},
    {10, "la classifica su carta."},
};
// For a context without a text the window still opens and waits for ESC, but its inside stays
// blank.
const HelpPage kEmpty = {};

// The inside rows as shown while the window waits for its first key; ESC then closes it.
std::vector<std::string> insideWhileOpen(ConsoleRig& rig, int context, bool teamMode) {
  // The hook may run more than once. A filled `rows` marks the first read as done, so the rows are
  // copied once and a single ESC is queued.
  std::vector<std::string> rows;
  rig.terminal.beforeRead = [&] {
    if (!rows.empty()) return;
    for (int row = 1; row <= kInsideRows; ++row)
      rows.push_back(rig.terminal.script.text(4 + row, kInsideLeft, kInsideRight));
    rig.terminal.script.press("Esc");
  };
  showHelp(rig.console, context, teamMode);
  return rows;
}

// Builds the full 59-cell row: the text, indented by one cell except in the heading on row 1, then
// blanks up to the right edge. For row 8 of kWithdrawal, 45 characters and the indent make 46
// cells, so 13 blanks follow, although the text takes 47 bytes.
std::string expectedRow(const HelpPage& page, int row) {
  std::string line(kInsideRight - kInsideLeft + 1, ' ');
  const auto found = page.find(row);
  if (found == page.end()) return line;
  const std::string indent = row == 1 ? "" : " ";
  const std::string text = indent + found->second;
  // Accented letters take two bytes in UTF-8 but one cell on screen.
  int cells = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so counting the bytes that are not of that
  // form counts characters.
  for (const char byte : text) cells += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return text + line.substr(0, line.size() - static_cast<std::size_t>(cells));
}

// Context 1 in team mode must give the same page as without it, and 0, 7 and -1 lie outside the
// range that has texts.
TEST(ShowHelp, EveryContextShowsItsTextAtItsRows) {
  const struct {
    int context;
    bool teamMode;
    const HelpPage& page;
  } cases[] = {
      {1, false, kMainMenu},  {2, true, kTeamEntry},   {2, false, kPlayerEntry},
      {3, false, kPairings},  {4, false, kWithdrawal}, {5, false, kResultEntry},
      {6, false, kStandings}, {1, true, kMainMenu},    {0, false, kEmpty},
      {7, false, kEmpty},     {-1, true, kEmpty},
  };
  for (const auto& c : cases) {
    ConsoleRig rig;
    const std::vector<std::string> rows = insideWhileOpen(rig, c.context, c.teamMode);
    // This has to stop the test: if the window had never asked for a key, `rows` would be empty
    // and the indexing below would run past its end.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kInsideRows)) << c.context;
    for (int row = 1; row <= kInsideRows; ++row)
      EXPECT_EQ(rows[static_cast<std::size_t>(row - 1)], expectedRow(c.page, row))
          << "context " << c.context << (c.teamMode ? " team" : "") << ", row " << row;
  }
}

TEST(ShowHelp, WindowIsCyanWithBlackTextAndCp437Accents) {
  ConsoleRig rig;
  rig.terminal.beforeRead = [&] {
    EXPECT_EQ(rig.terminal.script.text(4, 37, 42), " Help ");
    // (10, 4) is the corner of the frame and (11, 5) the first cell inside, so frame and text
    // colours are checked separately.
    EXPECT_EQ(rig.screen.cell(10, 4).attr, platform::makeAttr(platform::kYellow, platform::kCyan));
    EXPECT_EQ(rig.screen.cell(11, 5).attr, platform::makeAttr(platform::kBlack, platform::kCyan));
    // "... quale turno è in attuale" on row 7 of the text: è is the single byte 138.
    EXPECT_EQ(rig.screen.cell(12 + 39, 11).ch, 138);
    // Text starts at column 12 after the indent, and è has index 39 in its line, hence column 51.
    // The blank in the next cell proves that è took one cell and not the two of its UTF-8 bytes.
    EXPECT_EQ(rig.screen.cell(12 + 40, 11).ch, ' ');
    rig.terminal.script.press("Esc");
  };
  showHelp(rig.console, 1, false);
}

TEST(ShowHelp, OnlyEscClosesAndKeysWaitingBeforeAreDiscarded) {
  ConsoleRig rig;
  const auto before = wholeScreen(rig.screen);
  // Waiting before F1: the ESC among them must not close the window.
  rig.terminal.script.type("x").press("Esc").press("Enter");
  bool fed = false;
  int readsWhileOpen = 0;
  rig.terminal.beforeRead = [&] {
    // 201 is the CP437 code of the corner ╔, so this counts the reads made while the window is
    // drawn. It must equal the total: the window is up before the waiting keys are thrown away.
    if (rig.screen.cell(10, 4).ch == 201) ++readsWhileOpen;
    if (fed || rig.terminal.script.keyWaiting()) return;
    fed = true;
    rig.terminal.script.press("F1").press("Enter").type("q").press("Up");
    // An extended key with code 27 is not ESC. If it closed the window, the real ESC would stay
    // queued and there would be 8 reads, not 9.
    rig.terminal.script.press(platform::Key{27, true}).press("Esc");
  };
  showHelp(rig.console, 3, false);
  EXPECT_EQ(rig.terminal.reads, 3 + 6);
  EXPECT_EQ(readsWhileOpen, 3 + 6);
  EXPECT_EQ(rig.terminal.script.pending(), 0u);
  EXPECT_EQ(wholeScreen(rig.screen), before);
}

TEST(ShowHelp, CallerScreenTextWindowColoursAndCursorComeBack) {
  ConsoleRig rig;
  // The help window has to give back the caller's own text window, colour and cursor. Returning to
  // the inside of the window beneath, 13-67 by 6-23, would not be enough, which is why a narrower
  // one is set here.
  openWindow(rig.console, 12, 5, 68, 24, "Menu Principale", platform::kBlue);
  // A screen working in a narrower text window than its window's inside.
  rig.screen.setWindow(20, 10, 50, 20);
  rig.screen.setTextColor(platform::kLightGreen);
  rig.screen.gotoXY(7, 4);
  const auto before = wholeScreen(rig.screen);
  const std::uint8_t attribute = rig.screen.attribute();

  rig.terminal.beforeRead = [&] { rig.terminal.script.press("Esc"); };
  showHelp(rig.console, 5, false);

  EXPECT_EQ(wholeScreen(rig.screen), before);
  EXPECT_EQ(textWindow(rig.screen), (TextWindow{20, 10, 50, 20}));
  EXPECT_EQ(rig.screen.attribute(), attribute);
  EXPECT_EQ(rig.screen.cursorX(), 7);
  EXPECT_EQ(rig.screen.cursorY(), 4);
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

// With no room on the stack, showHelp must not wait either, as the user would face an unexplained
// pause. refusedWindows must be back at 0: a refusal left over would swallow the next closeWindow,
// and the top window would stay open.
TEST(ShowHelp, WithTheWindowStackFullShowsNothingAndReturns) {
  ConsoleRig rig;
  for (int i = 0; i < kMaxWindows; ++i) openWindow(rig.console, 2, 2, 79, 24, "W", 1);
  rig.screen.gotoXY(3, 3);
  const auto before = wholeScreen(rig.screen);
  showHelp(rig.console, 1, false);
  EXPECT_EQ(wholeScreen(rig.screen), before);
  EXPECT_EQ(rig.terminal.reads, 0);
  EXPECT_EQ(rig.console.refusedWindows, 0);
  closeWindow(rig.console);
  EXPECT_EQ(rig.console.windows.size(), static_cast<std::size_t>(kMaxWindows - 1));
}

}  // namespace
}  // namespace palvio::console
