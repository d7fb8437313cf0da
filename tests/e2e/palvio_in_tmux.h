// Starts the real palvio in tmux for a journey: in its own directory, with a printer setting,
// the pane kept open after the program ends with a line "exited N" that tells how it ended.
// `launcher` (e.g. prlimit and its options, or wine) runs `binary` when given: this build's
// palvio, or the Windows one under Wine.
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
                                                const std::vector<std::string>& launcher = {},
                                                const std::string& binary = PALVIO_BINARY) {
  TmuxOptions options;
  options.command = {"sh", "-c", "\"$0\" \"$@\"; echo \"exited $?\"; exec sleep 600"};
  options.command.insert(options.command.end(), launcher.begin(), launcher.end());
  options.command.push_back(binary);
  options.command.insert(options.command.end(), arguments.begin(), arguments.end());
  options.directory = directory;
  // curses keeps some memory to the end on purpose; a sanitizer build must not report it.
  options.environment = {"ASAN_OPTIONS=detect_leaks=0", "PALVIO_PRINTER=" + printer};
  auto session = std::make_unique<TmuxSession>(options);
  EXPECT_TRUE(session->started()) << session->error();
  return session;
}

}  // namespace palvio::e2e
