// The editing part of result entry: the window "Inserimento Risultati" with nine games a page,
// the score field of each game under the cursor, and the check of every score on RETURN.
#pragma once

#include <functional>

#include "console/console.h"
#include "core/tournament_state.h"

namespace palvio::screens {

inline constexpr int kGamesPerPage = 9;
inline constexpr int kResultsHelpContext = 5;

enum class EditOutcome { kConfirmed, kLeft };

// Called to keep the digits typed so far: after a digit that completes a disc field (black's
// or white's units), and before any other key is acted on when digits were typed since the
// last call. A crash between two calls loses at most the field being typed.
using KeepTyped = std::function<void()>;

// Puts "RETURN - Conferma" on the status line and opens the window (columns 2-78, rows 4-24)
// over the scored games of `pairings` (scoredGames), then edits their disc fields in place
// until RETURN finds every game valid (kConfirmed) or ESC is pressed (kLeft); the window is
// closed either way and the typed digits stay in `pairings`. A digit goes to the position under
// the cursor, which then moves right (after white's units: to the next game's first digit);
// "F" marks the game under the cursor unplayed, each press the next kind (markNextUnplayed), a
// digit typed over it starting its score afresh; Left and Right move within the field, Up and Down
// one game, scrolling the page by one game at its edges; F1 opens help context 5; other keys only
// redraw. On RETURN the first game that fails scoreIsValid, or gives the BYE the win (byeWins), is
// shown on the page's first line, with "Risultato Errato" under its score until a key is pressed,
// and the cursor on its first digit.
EditOutcome editScores(console::Console& console, core::TournamentState& state,
                       const KeepTyped& keepTyped = {});

}  // namespace palvio::screens
