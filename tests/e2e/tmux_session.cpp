/*
 * Runs tmux as a child process for every action on a session and turns its output into text or
 * cells. The constructor starts a server on a private socket with one session in it, the other
 * methods address that session by a fixed name, and the destructor kills the server. All of them
 * go through tmux(), which adds the socket and picks which output to return. Reading takes a fresh
 * capture each time, so waiting is a loop that captures and searches until the text appears or
 * time runs out.
 */
#include "e2e/tmux_session.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "e2e/child_process.h"

namespace palvio::e2e {

namespace {
// One name serves every session because each has a server of its own.
constexpr const char* kTarget = "e2e";
constexpr std::chrono::milliseconds kPollStep{20};

// A newline ends a line and does not open another: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A nested tmux would refuse some commands or talk to the wrong server.
ProcessOptions tmuxProcessOptions() {
  ProcessOptions options;
  // A name without "=" removes the variable from the child's environment.
  options.environment = {"TMUX", "TMUX_PANE"};
  options.limit = std::chrono::seconds(30);
  return options;
}

// Length of a character from its first byte: 0xC3 gives 2 and 0xE2 gives 3. A stray continuation
// byte counts as 1, so the parser still moves forward.
std::size_t utf8Length(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Applies one SGR sequence to the running style. An empty parameter counts as 0, so "ESC[m" resets
// like "ESC[0m". Codes not handled here leave the style as it is.
void applySgr(std::string_view parameters, CapturedCell& style) {
  std::vector<int> values;
  std::size_t start = 0;
  while (start <= parameters.size()) {
    std::size_t end = parameters.find_first_of(";:", start);
    if (end == std::string_view::npos) end = parameters.size();
    int value = 0;
    for (char c : parameters.substr(start, end - start))
      if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    values.push_back(value);
    start = end + 1;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    if (v == 0) {
      style = CapturedCell{};
    } else if (v == 1) {
      style.bold = true;
    } else if (v == 5) {
      style.blink = true;
    } else if (v == 7) {
      style.reverse = true;
    } else if (v == 22) {
      style.bold = false;
    } else if (v == 25) {
      style.blink = false;
    } else if (v == 27) {
      style.reverse = false;
    } else if (v >= 30 && v <= 37) {
      style.foreground = v - 30;
    } else if (v == 39) {
      style.foreground = -1;
    } else if (v >= 40 && v <= 47) {
      style.background = v - 40;
    } else if (v == 49) {
      style.background = -1;
    } else if (v >= 90 && v <= 97) {
      // Bright colours follow the eight normal ones: 93 gives 3 + 8 = 11.
      style.foreground = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      style.background = v - 100 + 8;
    } else if ((v == 38 || v == 48) && i + 1 < values.size()) {
      int colour = -1;
      if (values[i + 1] == 5 && i + 2 < values.size()) {
        colour = values[i + 2];
        // Skips the values already used. In 38;5;11 the 5 would otherwise be taken for blink.
        i += 2;
      } else if (values[i + 1] == 2) {
        i += 4;  // direct RGB colour: no colour number to compare
      }
      (v == 38 ? style.foreground : style.background) = colour;
    }
  }
}
}  // namespace

// The style carries over from one character to the next, across newlines too, until another
// sequence changes it.
CapturedScreen parseCapturedCells(std::string_view captured) {
  CapturedScreen rows(1);
  CapturedCell style;
  std::size_t i = 0;
  while (i < captured.size()) {
    const auto c = static_cast<unsigned char>(captured[i]);
    if (c == '\033' && i + 1 < captured.size() && captured[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < captured.size() && (captured[end] < 0x40 || captured[end] > 0x7E)) ++end;
      if (end < captured.size() && captured[end] == 'm')
        applySgr(captured.substr(i + 2, end - i - 2), style);
      // For a sequence cut off by the end of the input this steps past the end, which ends the
      // loop.
      i = end + 1;
    } else if (c == '\033') {
      i += 2;  // a two-byte escape such as a character-set switch
    } else if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else {
      // The limit keeps a character cut off at the end within the input.
      const std::size_t length = std::min(utf8Length(c), captured.size() - i);
      CapturedCell cell = style;
      cell.glyph = std::string(captured.substr(i, length));
      rows.back().push_back(cell);
      i += length;
    }
  }
  // The newline after the last row has opened an empty one, which is dropped. Empty input gives no
  // rows.
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

bool TmuxSession::tmuxAvailable() {
  ProcessResult result = runProcess({"tmux", "-V"}, tmuxProcessOptions());
  return result.started && result.exitStatus == 0;
}

// The socket is named after the last part of the directory path, so two sessions alive together
// need directories with different names.
TmuxSession::TmuxSession(const TmuxOptions& options)
    : socket_("palvio-" + std::filesystem::path(options.directory).filename().string()) {
  // The empty configuration keeps the user's settings out. The options are set before the session
  // exists so that they apply from its first moment: without the status line the program gets the
  // full height, and remain-on-exit keeps the screen readable after the program ends. TERM is set
  // through env because tmux gives its panes a value of its own.
  std::vector<std::string> start = {"-f",
                                    "/dev/null",
                                    "start-server",
                                    ";",
                                    "set-option",
                                    "-g",
                                    "status",
                                    "off",
                                    ";",
                                    "set-option",
                                    "-g",
                                    "remain-on-exit",
                                    "on",
                                    ";",
                                    "new-session",
                                    "-d",
                                    "-s",
                                    kTarget,
                                    "-x",
                                    std::to_string(options.width),
                                    "-y",
                                    std::to_string(options.height),
                                    "-c",
                                    options.directory,
                                    "--",
                                    "env",
                                    "TERM=" + options.term};
  // env takes NAME=value arguments up to the first other word, so the settings must come before
  // the command.
  start.insert(start.end(), options.environment.begin(), options.environment.end());
  start.insert(start.end(), options.command.begin(), options.command.end());
  bool ok = false;
  error_ = tmux(start, &ok);
  started_ = ok;
}

TmuxSession::~TmuxSession() {
  tmux({"kill-server"});
}

std::string TmuxSession::tmux(std::vector<std::string> arguments, bool* ok) const {
  arguments.insert(arguments.begin(), {"tmux", "-u", "-L", socket_});
  ProcessResult result = runProcess(arguments, tmuxProcessOptions());
  const bool succeeded = result.started && result.exitStatus == 0;
  if (ok != nullptr) *ok = succeeded;
  // After a failure the caller receives tmux's error text in place of output. Callers that pass no
  // flag can't tell the two apart, but the text then shows up in the failure messages of the
  // tests.
  return succeeded ? result.output : result.errorOutput;
}

void TmuxSession::sendKeys(const std::vector<std::string>& keyNames) {
  std::vector<std::string> arguments = {"send-keys", "-t", kTarget};
  arguments.insert(arguments.end(), keyNames.begin(), keyNames.end());
  tmux(arguments);
}

void TmuxSession::sendText(std::string_view text) {
  // With -l the text is typed letter by letter, so "Enter" is five characters and not the key.
  tmux({"send-keys", "-t", kTarget, "-l", std::string(text)});
}

void TmuxSession::sendBytes(std::string_view bytes) {
  std::vector<std::string> arguments = {"send-keys", "-t", kTarget, "-H"};
  for (const char byte : bytes) {
    // Two digits and the terminating zero. The cast below keeps a byte such as 0xc3 from being
    // widened to a negative number.
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
    arguments.emplace_back(hex);
  }
  tmux(arguments);
}

void TmuxSession::resize(int width, int height) {
  tmux({"resize-window", "-t", kTarget, "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::vector<std::string> TmuxSession::captureText() const {
  return splitLines(tmux({"capture-pane", "-p", "-N", "-t", kTarget}));
}

std::string TmuxSession::screenText() const {
  std::string out;
  for (const std::string& line : captureText()) out += line + "\n";
  return out;
}

CapturedScreen TmuxSession::captureCells() const {
  CapturedScreen cells =
      parseCapturedCells(tmux({"capture-pane", "-p", "-e", "-N", "-t", kTarget}));
  // Cells erased to the end of a line (and never written since) are not part of tmux's
  // capture; they are blank.
  const std::size_t width = static_cast<std::size_t>(std::stoi("0" + query("#{pane_width}")));
  const std::size_t height = static_cast<std::size_t>(std::stoi("0" + query("#{pane_height}")));
  // Rows and cells are added but never cut, so nothing captured is lost.
  cells.resize(std::max(cells.size(), height));
  for (auto& row : cells) row.resize(std::max(row.size(), width));
  return cells;
}

std::string TmuxSession::query(std::string_view format) const {
  std::string value = tmux({"display-message", "-p", "-t", kTarget, std::string(format)});
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::waitFor(std::string_view text, std::chrono::milliseconds limit) const {
  // Rows are joined by newlines, so the text must fit on one row to be found.
  return waitUntil([&] { return screenText().find(text) != std::string::npos; }, limit);
}

// The predicate runs before the clock is checked, so it is tried at least once, and once more
// after the last sleep. A slow predicate can run past the limit.
bool waitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (predicate()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

}  // namespace palvio::e2e
