// The withdrawal command "Ritiro Giocatori": the director picks, in the window "Selezione
// Ritirato", a player who leaves the tournament, or one withdrawn who comes back from the next
// round on, and confirms it; the commands it is given record it.
#pragma once

#include <functional>

#include "console/console.h"
#include "core/tournament_state.h"

namespace palvio::screens {

inline constexpr int kWithdrawalRows = 17;
inline constexpr int kWithdrawalHelpContext = 4;

// What confirming a player does; each answers true when it was recorded.
struct WithdrawalSaves {
  std::function<bool(int entrant)> withdraw;
  std::function<bool(int entrant)> bringBack;
  std::function<bool(int entrant, bool drawPoints)> markAbsent;
};

// Lists every entrant ("%3d: %s", numbered from 1) on rows 1 to 17 of the window (columns
// 10-70, rows 5-24, blue), the cursor row on green. Up and Down move the cursor, scrolling by one
// entrant at the edges; F1 opens help context 4; ESC leaves. ENTER on an entrant that may withdraw
// (mayWithdraw) asks "Il Giocatore Selezionato / è esatto ? (S/N)": S calls `withdraw` with the
// entrant and leaves when it answers true; false keeps the selection open; N goes back to the
// selection; ESC leaves. ENTER on one withdrawn (never the BYE) asks "Il Giocatore Selezionato /
// rientra in gioco ? (S/N)" the same way and calls `bringBack`. "A" on one that may be absent
// from the next round (mayBeAbsent) asks "Il Giocatore Selezionato / salta il turno ? (S/N)",
// then on S "Turno saltato con i punti / della patta ? (S/N)", and calls `markAbsent` (ESC or N
// at the first leaves the selection as it was). A list with no room for the withdrawal or the
// absence shows the 99-withdrawals notice instead of the question.
void withdrawEntrant(console::Console& console, const core::TournamentState& state,
                     const WithdrawalSaves& saves);

}  // namespace palvio::screens
