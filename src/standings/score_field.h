// The score of one game as result entry edits it: a field of six characters, black's two
// digits, the fixed "--" and white's two digits, with the cursor on one of the four digits;
// and the test a score must pass before a round is stored.
#pragma once

#include <array>
#include <string>

#include "core/records.h"

namespace palvio::standings {

inline constexpr int kScoreFieldWidth = 6;

// Cursor positions within the field: 0 and 1 are black's tens and units, 4 and 5 white's.
// The next position to the right (1 jumps to 4); 5 stays 5.
int nextScorePosition(int position);
// The next position to the left (4 jumps to 1); 0 stays 0.
int previousScorePosition(int position);

// Stores `digit` into the disc field under `position` (0 or 1 black's, 4 or 5 white's) and
// closes that field with its NUL.
void storeScoreDigit(core::PairingRecord& game, int position, char digit);

// The field as shown: black's two characters, "--", white's two characters.
std::string scoreFieldText(const core::PairingRecord& game);

// True when the game is played (all four characters digits) and its two scores add up to at
// most 64, or when it is marked unplayed.
bool scoreIsValid(const core::PairingRecord& game);

// The key "F" of result entry: a game becomes unplayed and won by black ("FV--FP"), then won
// by white ("FP--FV"), then lost by both ("FP--FP"), then not entered again ("..--..").
void markNextUnplayed(core::PairingRecord& game);

}  // namespace palvio::standings
