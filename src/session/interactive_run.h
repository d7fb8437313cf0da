// The interactive run: from the tournament tables to the clean screen at the end. The tables
// are allocated first, while the plain console still shows, so that a shortage is reported
// there; the run itself then works on a console already taken over.
#pragma once

#include <functional>
#include <memory>

#include "core/tournament_state.h"
#include "platform/clock.h"
#include "platform/plain_console.h"
#include "session/command_line.h"
#include "session/session.h"

namespace palvio::session {

// A zero-filled core::TournamentState; nullptr after " Memoria Insufficiente !!!" (80405 bytes
// needed, the largest free block reported by `memory`) when it cannot be had.
std::unique_ptr<core::TournamentState> allocateTournamentState(platform::PlainConsole& console,
                                                               platform::MemoryInfo& memory);

// Installs the disk-error prompt, whose Exit calls `exitAtOnce` (it gives the terminal back
// and ends the program without returning); sets the mode flags from the command line; loads
// the look-up's name list and the tournament; paints the title screen; runs the main menu; on the
// way out offers to drop the rounds after the one shown; removes the prompt and clears the screen.
// Returns the exit status of an interactive run, 0.
int runInteractive(Session& session, const CommandLine& line, std::function<void()> exitAtOnce);

}  // namespace palvio::session
