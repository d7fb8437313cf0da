// The withdrawal command "Ritiro Giocatori": the director picks, in the window "Selezione
// Ritirato", a player who leaves the tournament from the next round on, and confirms it; the
// command it is given records the withdrawal.
#pragma once

#include <functional>

#include "console/console.h"
#include "core/tournament_state.h"

namespace palvio::screens {

inline constexpr int kWithdrawalRows = 17;
inline constexpr int kWithdrawalHelpContext = 4;

// Lists every entrant ("%3d: %s", numbered from 1) on rows 1 to 17 of the window (columns
// 10-70, rows 5-24, blue), the cursor row on green. Up and Down move the cursor, scrolling by
// one entrant at the edges; F1 opens help context 4; ESC leaves. ENTER on an entrant the
// withdrawal list does not name asks "Il Giocatore Selezionato / è esatto ? (S/N)": S
// calls `withdraw` with the entrant and leaves when it answers true (the withdrawal is
// recorded); false keeps the selection open; N goes back to the selection; ESC leaves. A list
// with no room for the withdrawal shows the 99-withdrawals notice instead of the question.
void withdrawEntrant(console::Console& console, const core::TournamentState& state,
                     const std::function<bool(int entrant)>& withdraw);

}  // namespace palvio::screens
