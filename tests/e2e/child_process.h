// Runs a program the way the end-to-end tests need it: by fork and exec with an argument
// vector (never through a shell), with its standard input and output on a fresh
// pseudo-terminal or off any terminal, collecting what it writes and how it ended.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace palvio::e2e {

struct ProcessOptions {
  // "NAME=value" sets or replaces a variable of the inherited environment; "NAME" removes it.
  std::vector<std::string> environment;
  std::string directory;  // working directory; empty keeps the current one
  // What sits on a new pseudo-terminal (80x25); the rest is /dev/null (input) and a pipe
  // (output). Standard error is always a pipe.
  enum class Terminal { kNone, kInputAndOutput, kInputOnly };
  Terminal terminal = Terminal::kNone;
  // Off a terminal: bytes that come through a pipe on standard input, ended after them (at
  // most a pipe's buffer, 64 KiB), in place of /dev/null.
  std::string input;
  // A program still running after this long is killed and reported as timed out.
  std::chrono::seconds limit{60};
};

struct ProcessResult {
  bool started = false;
  bool timedOut = false;
  int exitStatus = -1;  // when it exited
  int signal = 0;       // when a signal ended it
  std::string output;   // standard output: the pipe, or everything written to the terminal
  std::string errorOutput;
};

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

}  // namespace palvio::e2e
