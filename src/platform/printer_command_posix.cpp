/*
 * Starts a program with posix_spawnp and talks to it through one descriptor: a pipe that collects
 * its output, or a socket that feeds its input. Both entry points keep the same order: create the
 * pair, spawn, close the child's end in the parent, transfer the data, close the remaining end,
 * then wait for the child, even when the transfer failed.
 */
#include "platform/printer_command.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_descriptor.h"

extern char** environ;

namespace palvio::platform {

namespace {

std::vector<char*> pointersTo(std::span<const std::string> strings) {
  std::vector<char*> pointers;
  // The pointers borrow the strings' storage, so the strings must outlive the spawn and stay
  // unmodified; the closing null ends the list.
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// This process's environment with the messages in the C locale.
std::vector<std::string> cLocaleEnvironment() {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    if (variable.starts_with("LC_ALL=") || variable.starts_with("LC_MESSAGES=") ||
        variable.starts_with("LANG=") || variable.starts_with("LANGUAGE=")) {
      continue;
    }
    environment.emplace_back(variable);
  }
  environment.emplace_back("LC_ALL=C");
  return environment;
}

struct FileActions {
  posix_spawn_file_actions_t actions;
  FileActions() { posix_spawn_file_actions_init(&actions); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  void connect(int childFd, int parentFd, int nullFlags) {
    // A negative parentFd selects /dev/null. The dup2 copy loses close-on-exec, so it survives
    // into the program while the originals close at exec.
    if (parentFd >= 0) {
      posix_spawn_file_actions_adddup2(&actions, parentFd, childFd);
    } else {
      posix_spawn_file_actions_addopen(&actions, childFd, "/dev/null", nullFlags, 0);
    }
  }
};

// The child's pid, or -1 when it could not be started (for one, not found in PATH).
pid_t start(std::span<const std::string> argv, int input, int output, char** environment) {
  if (argv.empty()) return -1;
  FileActions files;
  files.connect(STDIN_FILENO, input, O_RDONLY);
  files.connect(STDOUT_FILENO, output, O_WRONLY);
  files.connect(STDERR_FILENO, -1, O_WRONLY);
  std::vector<char*> arguments = pointersTo(argv);
  pid_t pid = -1;
  if (posix_spawnp(&pid, arguments[0], &files.actions, nullptr, arguments.data(), environment) !=
      0) {
    return -1;
  }
  return pid;
}

bool exitedWithSuccess(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::optional<std::string> outputOfCommand(std::span<const std::string> argv) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd readEnd(ends[0]);
  UniqueFd writeEnd(ends[1]);
  std::vector<std::string> environment = cLocaleEnvironment();
  std::vector<char*> environmentPointers = pointersTo(environment);
  const pid_t pid = start(argv, -1, writeEnd.fd, environmentPointers.data());
  // read() reports end of file only once every write end is closed; with this copy open the loop
  // below would never finish.
  writeEnd.reset();
  if (pid < 0) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(readEnd.fd, buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  // After a read error the child may still be writing; closing first makes its write fail instead
  // of leaving waitpid() blocked.
  readEnd.reset();
  if (!exitedWithSuccess(pid)) return std::nullopt;
  return output;
}

bool feedCommand(std::span<const std::string> argv, std::string_view input) {
  // A socket rather than a pipe: send() can refuse without SIGPIPE when the child has gone.
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  UniqueFd ours(ends[0]);
  UniqueFd theirs(ends[1]);
  const pid_t pid = start(argv, theirs.fd, -1, environ);
  // With this copy still open, send() would not notice that the child has gone and could block on
  // a full buffer.
  theirs.reset();
  if (pid < 0) return false;
  bool allSent = true;
  while (!input.empty()) {
    const ssize_t n = ::send(ours.fd, input.data(), input.size(), MSG_NOSIGNAL);
    if (n > 0) {
      input.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      allSent = false;
      break;
    }
  }
  // Gives the child end of input; a program that reads to the end would otherwise never exit and
  // the wait would hang.
  ours.reset();
  return exitedWithSuccess(pid) && allSent;
}

}  // namespace palvio::platform
