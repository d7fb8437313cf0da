// The tournament read from its files once, as the interactive run loads it (docs/file_formats.md
// for the files): the cycle table, the roster, the withdrawal list and every round file.
//
// Nothing is written. A missing file is not an error: the tournament is then new, or has no
// rounds. A round file that is there but cannot be read is held as unreadable, and the first
// such round is named by `unreadableRound()`.
#pragma once

#include <string_view>
#include <vector>

#include "core/round_on_file.h"
#include "core/tournament_state.h"
#include "platform/files.h"

namespace palvio::core {

// The tournament of `files`. teamMode and roundRobinMode start as given (the command line's)
// and are taken from the last round file when it has a header; entrantCount is the roster's
// slots divided by the slots of an entrant. Entrants after those of the rounds played before
// the last late entry count only once the withdrawal list names every one of them (their
// rounds missed; a BYE from round 0): until it does, their entry was never saved whole.
Tournament readTournament(platform::DataDir& files, TeamMode teamMode,
                          RoundRobinMode roundRobinMode);

// Round files 1 .. lastRound, each read once, for the field of `tournament`.
std::vector<RoundOnFile> readRounds(platform::DataDir& files, const Tournament& tournament,
                                    int lastRound);

// Round `round`'s file as the field it was played by lays it out: roundEntrantCount entrants
// in the tournament's teamMode. Round 0 stands for a round of the whole field.
RoundOnFile parseRound(std::string_view bytes, const Tournament& tournament, int round = 0);

}  // namespace palvio::core
