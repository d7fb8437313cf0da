// A program running in its own tmux server, driven like a person at the keyboard: keys sent
// with send-keys, the screen read back with capture-pane (text, and colours and attributes
// per cell), waits that poll the screen until what is expected shows up or a generous limit
// passes, so that a slow machine makes a test slower rather than flaky.
//
// Each session has its own server socket, named after its working directory, and kills that
// server when it goes away. tmux is run by fork and exec with argument vectors; no shell sees
// a test's strings.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace palvio::e2e {

struct TmuxOptions {
  std::vector<std::string> command;  // program and arguments
  std::string directory;             // working directory, unique per session
  std::string term = "tmux-256color";
  std::vector<std::string> environment;  // further "NAME=value" for the program
  int width = 80;
  int height = 25;
};

// One cell of the pane: its character as UTF-8 and the colours it is drawn in, as terminal
// colour numbers (0-7 normal, 8-15 bright, -1 the terminal's default).
struct CapturedCell {
  std::string glyph = " ";
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

using CapturedScreen = std::vector<std::vector<CapturedCell>>;

// The cell at `column`, `row`, both counted from 1 as the screen numbers them.
inline const CapturedCell& cellAt(const CapturedScreen& cells, int column, int row) {
  return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

class TmuxSession {
 public:
  static constexpr std::chrono::seconds kWaitLimit{20};

  static bool tmuxAvailable();

  explicit TmuxSession(const TmuxOptions& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // False when the server or the session could not be started; error() says why.
  bool started() const { return started_; }
  const std::string& error() const { return error_; }

  // Keys by tmux name ("Enter", "Escape", "F1", "C-y", "PPage" ...).
  void sendKeys(const std::vector<std::string>& keyNames);
  // Text typed as it stands (UTF-8).
  void sendText(std::string_view text);
  // Raw bytes, as a terminal would send them for a key.
  void sendBytes(std::string_view bytes);
  void resize(int width, int height);

  // The pane's rows, trailing spaces kept.
  std::vector<std::string> captureText() const;
  std::string screenText() const;  // the rows joined by newlines, for failure messages
  // Every cell of the pane, rows of pane width.
  CapturedScreen captureCells() const;
  // A tmux format expanded for the pane ("#{pane_dead}", "#{alternate_on}" ...).
  std::string query(std::string_view format) const;

  // Polls the pane until `text` appears on it; false at the limit.
  bool waitFor(std::string_view text, std::chrono::milliseconds limit = kWaitLimit) const;

 private:
  std::string tmux(std::vector<std::string> arguments, bool* ok = nullptr) const;

  std::string socket_;
  bool started_ = false;
  std::string error_;
};

// Polls until `predicate` holds; false when `limit` passes first.
bool waitUntil(const std::function<bool()>& predicate,
               std::chrono::milliseconds limit = TmuxSession::kWaitLimit);

// Parses capture-pane -e output: SGR sequences set the colours of the characters that follow.
CapturedScreen parseCapturedCells(std::string_view captured);

}  // namespace palvio::e2e
