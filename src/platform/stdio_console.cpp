// What the standard output shows, the same on every system: the texts, and the progress
// counters redrawn in place on a terminal or written once off it. show() (per system) puts
// the characters out.
#include "platform/plain_console.h"

#include <chrono>

namespace palvio::platform {

void StdioConsole::put(std::string_view bytes) {
  show(bytes);
  const std::size_t lineEnd = bytes.rfind('\n');
  if (lineEnd == std::string_view::npos)
    lineSoFar_ += bytes;
  else
    lineSoFar_ = bytes.substr(lineEnd + 1);
  // A carriage return starts the line again: what follows it is what the line shows.
  if (const std::size_t start = lineSoFar_.rfind('\r'); start != std::string::npos)
    lineSoFar_.erase(0, start + 1);
}

void StdioConsole::write(std::string_view bytes) {
  finishCounter();
  put(bytes);
}

void StdioConsole::counter(std::string_view textWithValue) {
  pendingCounter_ = textWithValue;
  if (!outputIsTerminal_) return;
  // A counter that moves with every line of a database would cost more to draw than the
  // work it shows; the eye needs no more than a few drawings a second.
  const auto now = std::chrono::steady_clock::now();
  if (lastDrawing_ && now - *lastDrawing_ < kCounterInterval) return;
  lastDrawing_ = now;
  finishCounter();
}

void StdioConsole::finishCounter() {
  if (pendingCounter_.empty()) return;
  // A counter redraws its line from the start ("\r", the line, the value). Off a terminal
  // nothing is drawn over: when the drawing only goes on from what the line already shows,
  // the rest of it is all that is printed, so that the line does not appear twice in a log.
  std::string_view drawing = pendingCounter_;
  if (!outputIsTerminal_ && drawing.starts_with('\r') && drawing.substr(1).starts_with(lineSoFar_))
    drawing.remove_prefix(1 + lineSoFar_.size());
  put(drawing);
  pendingCounter_.clear();
}

}  // namespace palvio::platform
