#include "e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

extern char** environ;

namespace palvio::e2e {

namespace {
std::string variableName(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

std::vector<std::string> childEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> result;
  for (char** p = environ; *p != nullptr; ++p) result.emplace_back(*p);
  for (const std::string& change : changes) {
    const std::string name = variableName(change);
    std::erase_if(result, [&](const std::string& entry) { return variableName(entry) == name; });
    if (change.find('=') != std::string::npos) result.push_back(change);
  }
  return result;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe makePipe() {
  std::array<int, 2> fds{-1, -1};
  if (pipe2(fds.data(), O_CLOEXEC) != 0) return {};
  return {fds[0], fds[1]};
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Opens a pseudo-terminal master; `slaveName` receives the name of its other side.
int openTerminalPair(std::string& slaveName) {
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return -1;
  std::array<char, 128> name{};
  if (grantpt(master) != 0 || unlockpt(master) != 0 ||
      ptsname_r(master, name.data(), name.size()) != 0) {
    close(master);
    return -1;
  }
  slaveName = name.data();
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ioctl(master, TIOCSWINSZ, &size);
  return master;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void becomeChild(char* const* argv, char* const* envp, const char* directory,
                              const char* slaveName, bool outputOnTerminal, int inputFd,
                              int outputFd, int errorFd) {
  int input = -1;
  if (slaveName != nullptr) {
    setsid();  // the terminal becomes the child's controlling terminal
    input = open(slaveName, O_RDWR);
  } else if (inputFd >= 0) {
    input = dup(inputFd);
  } else {
    input = open("/dev/null", O_RDONLY);
  }
  if (input < 0) _exit(126);
  dup2(input, STDIN_FILENO);
  dup2(outputOnTerminal ? input : outputFd, STDOUT_FILENO);
  dup2(errorFd, STDERR_FILENO);
  if (input > STDERR_FILENO) close(input);
  if (directory != nullptr && chdir(directory) != 0) _exit(126);
  execvpe(argv[0], argv, envp);
  _exit(127);
}

bool readInto(int& fd, std::string& out) {
  std::array<char, 4096> buffer;
  const ssize_t got = read(fd, buffer.data(), buffer.size());
  if (got > 0) {
    out.append(buffer.data(), static_cast<std::size_t>(got));
    return true;
  }
  if (got < 0 && errno == EINTR) return true;
  closeFd(fd);  // end of file, or EIO once the terminal's last user is gone
  return false;
}
}  // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  ProcessResult result;
  if (argv.empty()) return result;
  std::vector<std::string> arguments = argv;
  std::vector<std::string> environment = childEnvironment(options.environment);
  std::vector<char*> argvPointers = pointers(arguments);
  std::vector<char*> envPointers = pointers(environment);

  using Terminal = ProcessOptions::Terminal;
  std::string slaveName;
  int master = -1;
  if (options.terminal != Terminal::kNone) master = openTerminalPair(slaveName);
  const bool outputOnTerminal = options.terminal == Terminal::kInputAndOutput;
  Pipe output = outputOnTerminal ? Pipe{} : makePipe();
  Pipe errors = makePipe();
  // Written before the child starts, so that a child that ends without reading cannot make
  // the write fail.
  Pipe input = options.input.empty() ? Pipe{} : makePipe();
  if (input.write >= 0 && write(input.write, options.input.data(), options.input.size()) !=
                              static_cast<ssize_t>(options.input.size()))
    closeFd(input.read);
  closeFd(input.write);
  // Everything the child writes to the terminal is read back as its output.
  int outputFd = outputOnTerminal ? master : output.read;
  const bool ready = (options.terminal == Terminal::kNone || master >= 0) && outputFd >= 0 &&
                     errors.read >= 0 && (options.input.empty() || input.read >= 0);
  pid_t pid = -1;
  if (ready) {
    pid = fork();
    if (pid == 0)
      becomeChild(argvPointers.data(), envPointers.data(),
                  options.directory.empty() ? nullptr : options.directory.c_str(),
                  master >= 0 ? slaveName.c_str() : nullptr, outputOnTerminal, input.read,
                  output.write, errors.write);
  }
  closeFd(input.read);
  closeFd(output.write);
  closeFd(errors.write);
  if (pid < 0) {
    closeFd(master);
    closeFd(output.read);
    closeFd(errors.read);
    return result;
  }
  // With only the input on the terminal, the master is held to keep the terminal alive.
  int inputMaster = outputOnTerminal ? -1 : master;
  result.started = true;

  const auto deadline = std::chrono::steady_clock::now() + options.limit;
  int status = 0;
  bool reaped = false;
  while (outputFd >= 0 || errors.read >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    std::array<pollfd, 2> fds{{{outputFd, POLLIN, 0}, {errors.read, POLLIN, 0}}};
    // A terminal's master stays open after the child is gone; poll in short steps so its end
    // is noticed.
    const int ready = poll(fds.data(), fds.size(), 50);
    if (ready < 0 && errno != EINTR) break;
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) readInto(outputFd, result.output);
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
      readInto(errors.read, result.errorOutput);
    if (!reaped && waitpid(pid, &status, WNOHANG) == pid) reaped = true;
    if (reaped && ready == 0) break;  // gone, and nothing more to read
  }
  closeFd(outputFd);
  closeFd(errors.read);
  closeFd(inputMaster);
  if (!reaped) waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace palvio::e2e
