// The program built beside the benchmarks (PALVIO_PROGRAM), started as a process of its own:
// for the figures a director sees, a whole run from the process's start to its end.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench_measure.h"

namespace palvio::bench {

struct ProgramStart {
  std::string directory;               // where it runs
  std::vector<std::string> arguments;  // after the program's name
  // Its standard input, output and error: a file to read and /dev/null, or else the
  // terminal (a pseudo-terminal's other end), which becomes its controlling terminal.
  std::string input;
  std::string terminal;
};

inline pid_t startProgram(const ProgramStart& start) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (start.terminal.empty()) {
    posix_spawn_file_actions_addopen(&actions, 0, start.input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  } else {
    // A new session, whose first terminal opened is its controlling one.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_addopen(&actions, 0, start.terminal.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&actions, 0, 1);
    posix_spawn_file_actions_adddup2(&actions, 0, 2);
  }
  posix_spawn_file_actions_addchdir_np(&actions, start.directory.c_str());
  std::string program = PALVIO_PROGRAM;
  std::vector<std::string> words = start.arguments;
  std::vector<char*> argv{program.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string term = "TERM=xterm";
  std::vector<char*> environment{term.data(), nullptr};
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  require(spawned == 0, "the program could not be started");
  return child;
}

// Its exit status; -1 when a signal ended it.
inline int waitForProgram(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace palvio::bench
