// The notice shown when the director asks for more than the tournament files can record: a
// 50th pairing cycle, a 100th withdrawal, a round after round 999. The command that shows it
// writes nothing and leaves the tournament as it was.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace palvio::console {

enum class Limit : std::uint8_t { kCycles, kWithdrawals, kRounds };

// "Limite di 49 cicli!!", "Limite di 99 ritiri!!" or "Limite di 999 turni!!" in blinking
// white in the window "ERRORE" (columns 27-54, rows 10-14, black); keys already typed are
// discarded, one key is awaited, and the window is closed.
void showLimitNotice(Console& console, Limit limit);

}  // namespace palvio::console
