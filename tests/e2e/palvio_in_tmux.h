// Starts the real palvio in tmux for a journey: in its own directory, with a printer setting,
// the pane kept open after the program ends with a line "exited N" that tells how it ended.
// `program` is the command that runs it: this build's binary, or the Windows one under Wine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace palvio::e2e {

inline std::unique_ptr<TmuxSession> startPalvio(const std::string& directory,
                                                const std::string& printer = "none",
                                                const std::vector<std::string>& arguments = {},
                                                const std::vector<std::string>& program = {
                                                    PALVIO_BINARY}) {
  TmuxOptions options;
  options.command = {"sh", "-c", "\"$0\" \"$@\"; echo \"exited $?\"; exec sleep 600"};
  options.command.insert(options.command.end(), program.begin(), program.end());
  options.command.insert(options.command.end(), arguments.begin(), arguments.end());
  options.directory = directory;
  // curses keeps some memory to the end on purpose; a sanitizer build must not report it.
  options.environment = {"ASAN_OPTIONS=detect_leaks=0", "PALVIO_PRINTER=" + printer};
  auto session = std::make_unique<TmuxSession>(options);
  EXPECT_TRUE(session->started()) << session->error();
  return session;
}

}  // namespace palvio::e2e
