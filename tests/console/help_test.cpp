#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/console_rig.h"
#include "console/help.h"
#include "fixtures/screen_text.h"

namespace palvio::console {
namespace {

using palvio::testing::cellOf;
using testing::ConsoleRig;
using testing::TextWindow;
using testing::textWindow;
using testing::wholeScreen;

// The help window as the director sees it, frame included (columns 10-70, rows 4-23).
constexpr std::string_view kMainMenu = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║- Utilizzo del Menu -                                      ║
║                                                           ║
║ Usare i tasti freccia SU e GIU per selezionare            ║
║ l'opzione che interessa.                                  ║
║ Le opzioni scurite non sono selezionabili.                ║
║                                                           ║
║ Il numero del TURNO indica quale turno è in attuale       ║
║ svolgimento;                                              ║
║ Ogni turno inizia dopo un nuovo accoppiamento che segna   ║
║ anche la fine di quello precedente.                       ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
╚═══════════════════════════════════════════════════════════╝
)";
constexpr std::string_view kTeamEntry = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║- Come inserire le Squadre -                               ║
║                                                           ║
║ Usare i tasti freccia per selezionare la squadra          ║
║ da editare, INVIO per confermare l'immissione.            ║
║ Ctrl+Y per cancellare un giocatore.                       ║
║ Dopo l'inserimento dell'ultimo giocatore ricordare        ║
║ di confermare la sua immissione con INVIO prima di        ║
║ uscire con ESC.                                           ║
║                                                           ║
║ Ogni squadra deve essere immessa in questo modo :         ║
║ - Nome della Squadra                                      ║
║ - Giocatore di prima scacchiera                           ║
║ - Giocatore di seconda scacchiera                         ║
║ - Giocatore di terza scacchiera                           ║
║                                                           ║
║ Tutti i componenti di ogni squadra hanno uno stesso       ║
║ numero alla loro sinistra, quest'ultimo indica a quale    ║
║ squadra appartengono quei giocatori.                      ║
╚═══════════════════════════════════════════════════════════╝
)";
constexpr std::string_view kPlayerEntry = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║- Come inserire i giocatori -                              ║
║                                                           ║
║ Usare i tasti freccia per selezionare il giocatore        ║
║ da editare, INVIO per confermare l'immissione.            ║
║ Ctrl+Y per cancellare un giocatore.                       ║
║ Dopo l'inserimento dell'ultimo giocatore ricordare        ║
║ di confermare la sua immissione con INVIO prima di        ║
║ uscire con ESC.                                           ║
║                                                           ║
║ Per l'utilizzo del DATABASE dei nomi usare i tasti        ║
║ PgUp e PgDn per selezionare il giocatore da inserire      ║
║ e poi confermare con INS o HOME.                          ║
║ Saranno visualizzati nella finestra DATABASE solo         ║
║ quei giocatori avente il nome che inizia con le lettere   ║
║ appena editate alla posizione del cursore.                ║
║                                                           ║
║ Se i giocatori sono di numero dispari il BYE sarà         ║
║ inserito automaticamente.                                 ║
╚═══════════════════════════════════════════════════════════╝
)";
constexpr std::string_view kPairings = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║- Visualizzazione degli accoppiamenti -                    ║
║                                                           ║
║ Usare i tasti freccia SU e GIU per far scorrere gli       ║
║ accoppiamenti sullo schermo.                              ║
║                                                           ║
║ Ricordare che in ogni accoppiamento il primo giocatore    ║
║ visualizzato gioca con il nero ed il secondo gioca        ║
║ con il bianco.                                            ║
║                                                           ║
║ Qualora sia installata una stampante è possibile stampare ║
║ gli accoppiamenti su carta.                               ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
╚═══════════════════════════════════════════════════════════╝
)";
constexpr std::string_view kWithdrawal = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║- Selezione di un ritirato -                               ║
║                                                           ║
║ Usare i tasti freccia SU e GIU per selezionare            ║
║ il giocatore ritirato e confermare con INVIO.             ║
║                                                           ║
║ I giocatori già ritirati non sono selezionabili.          ║
║                                                           ║
║ Il BYE è trattato come un giocatore ritirato.             ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
╚═══════════════════════════════════════════════════════════╝
)";
constexpr std::string_view kResultEntry = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║- Come inserire i risultati -                              ║
║                                                           ║
║ Usare i tasti freccia per andare sul punteggio da editare.║
║                                                           ║
║ Non è permesso inserire un punteggio la cui somma         ║
║ sia maggiore di 64 pedine.                                ║
║                                                           ║
║ Premendo ESC si uscirà dalla finestra senza perdere       ║
║ i punteggi immessi, a meno che non si usino le            ║
║ funzioni TURNO PRECEDENTE o SUCCESSIVO.                   ║
║                                                           ║
║ Per confermare premere INVIO, in caso di errore           ║
║ sarà mostrata una finestra indicante il punteggio         ║
║ errato.                                                   ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
╚═══════════════════════════════════════════════════════════╝
)";
constexpr std::string_view kStandings = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║- Visualizzazione della classifica -                       ║
║                                                           ║
║ Usare i tasti freccia SU e GIU per far scorrere la        ║
║ classifica sullo schermo.                                 ║
║                                                           ║
║ I giocatori ritirati sono visualizzati alla fine          ║
║ in ordine inverso di ritiro.                              ║
║                                                           ║
║ Qualora sia installata una stampante è possibile stampare ║
║ la classifica su carta.                                   ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
╚═══════════════════════════════════════════════════════════╝
)";
constexpr std::string_view kEmpty = R"(
╔══════════════════════════ Help ═══════════════════════════╗
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
║                                                           ║
╚═══════════════════════════════════════════════════════════╝
)";

TEST(ShowHelp, EveryContextShowsItsPage) {
  const struct {
    int context;
    bool teamMode;
    std::string_view page;
  } cases[] = {
      {1, false, kMainMenu},  {2, true, kTeamEntry},   {2, false, kPlayerEntry},
      {3, false, kPairings},  {4, false, kWithdrawal}, {5, false, kResultEntry},
      {6, false, kStandings}, {1, true, kMainMenu},    {0, false, kEmpty},
      {7, false, kEmpty},     {-1, true, kEmpty},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "context " << c.context << (c.teamMode ? " team" : ""));
    ConsoleRig rig;
    rig.terminal.keepViews = true;
    rig.terminal.onWait = [&] { rig.terminal.press("Esc"); };
    showHelp(rig.console, c.context, c.teamMode);
    ASSERT_EQ(rig.terminal.views.size(), 1u);
    EXPECT_EQ(palvio::testing::screenText(rig.terminal.views[0], 10, 4, 70, 23), c.page.substr(1));
  }
}

TEST(ShowHelp, WindowIsCyanWithBlackTextAndCp437Accents) {
  ConsoleRig rig;
  rig.terminal.keepViews = true;
  rig.terminal.step({"Esc"});
  showHelp(rig.console, 1, false);
  ASSERT_EQ(rig.terminal.views.size(), 1u);
  const platform::ScreenView& shown = rig.terminal.views[0];
  EXPECT_EQ(cellOf(shown, 10, 4).attr, platform::makeAttr(platform::kYellow, platform::kCyan));
  EXPECT_EQ(cellOf(shown, 11, 5).attr, platform::makeAttr(platform::kBlack, platform::kCyan));
  // "... quale turno è in attuale" on row 7 of the text: è is the single byte 138.
  EXPECT_EQ(cellOf(shown, 12 + 39, 11).ch, 138);
}

TEST(ShowHelp, OnlyEscClosesAndKeysWaitingBeforeAreDiscarded) {
  ConsoleRig rig;
  const auto before = wholeScreen(rig.screen);
  // Waiting before F1: the ESC among them must not close the window.
  rig.terminal.type("x").press("Esc").press("Enter");
  bool fed = false;
  int readsWhileOpen = 0;
  rig.terminal.onRead = [&] {
    if (rig.screen.cell(10, 4).ch == 201) ++readsWhileOpen;
    if (fed || rig.terminal.keyWaiting()) return;
    fed = true;
    rig.terminal.press("F1").press("Enter").type("q").press("Up");
    rig.terminal.press(platform::Key{27, true}).press("Esc");
  };
  showHelp(rig.console, 3, false);
  EXPECT_EQ(rig.terminal.reads, 3 + 6);
  EXPECT_EQ(readsWhileOpen, 3 + 6);
  EXPECT_EQ(rig.terminal.pending(), 0u);
  EXPECT_EQ(wholeScreen(rig.screen), before);
}

TEST(ShowHelp, CallerScreenTextWindowColoursAndCursorComeBack) {
  ConsoleRig rig;
  openWindow(rig.console, 12, 5, 68, 24, "Menu Principale", platform::kBlue);
  // A screen working in a narrower text window than its window's inside.
  rig.screen.setWindow(20, 10, 50, 20);
  rig.screen.setTextColor(platform::kLightGreen);
  rig.screen.gotoXY(7, 4);
  const auto before = wholeScreen(rig.screen);
  const std::uint8_t attribute = rig.screen.attribute();

  rig.terminal.onRead = [&] { rig.terminal.press("Esc"); };
  showHelp(rig.console, 5, false);

  EXPECT_EQ(wholeScreen(rig.screen), before);
  EXPECT_EQ(textWindow(rig.screen), (TextWindow{20, 10, 50, 20}));
  EXPECT_EQ(rig.screen.attribute(), attribute);
  EXPECT_EQ(rig.screen.cursorX(), 7);
  EXPECT_EQ(rig.screen.cursorY(), 4);
  EXPECT_EQ(rig.console.windows.size(), 1u);
}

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
