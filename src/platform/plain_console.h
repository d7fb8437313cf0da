// Standard input and output as a stream, for the banner, the usage text and the batch runs.
//
// Texts are written as they stand (their own "\r\n"), in the locale's characters (see
// locale_text.h). waitKey() reads one key in raw mode on a terminal, one byte from a pipe,
// and goes on at end of input. On a terminal the terminal's signal keys are off while a key
// is awaited: Ctrl+C arrives as the key 3. Progress counters are redrawn in place on a
// terminal, a few times a second; off a terminal only each counter's last value is printed,
// and only once the line it stands on.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/locale_text.h"

namespace palvio::platform {

class PlainConsole {
 public:
  virtual ~PlainConsole() = default;
  virtual void write(std::string_view bytes) = 0;
  // Discards pending keys (on a terminal only) and waits for one key; returns it as
  // readByte() does.
  virtual std::optional<unsigned char> waitKey() = 0;
  // Next key byte; nullopt at end of input. A key of several bytes on a terminal is read whole
  // and given as its first byte, except that an escape sequence (an arrow, F1 ...) is 0, so
  // that only the ESC key alone is 27.
  virtual std::optional<unsigned char> readByte() = 0;
  // One drawing of a progress counter, exactly as it is printed on a terminal (for example
  // "\r Giocatori caricati : 12"). On a terminal it is written at most about 20 times a
  // second; elsewhere only the latest drawing is kept. A drawing not yet written is written
  // by finishCounter() or before the next write(), so the last value always shows.
  virtual void counter(std::string_view textWithValue) = 0;
  virtual void finishCounter() = 0;
};

// The process's standard input and output.
class StdioConsole final : public PlainConsole {
 public:
  StdioConsole();
  void write(std::string_view bytes) override;
  std::optional<unsigned char> waitKey() override;
  std::optional<unsigned char> readByte() override;
  void counter(std::string_view textWithValue) override;
  void finishCounter() override;

 private:
  void put(std::string_view bytes);
  // Writes CP437 text out in the characters the output expects.
  void show(std::string_view bytes);

  static constexpr std::chrono::milliseconds kCounterInterval{50};
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  LocaleText localeText_;
  std::string pendingCounter_;  // the latest drawing not yet written
  std::string lineSoFar_;       // what stands on the output's last line, off a terminal
  std::optional<std::chrono::steady_clock::time_point> lastDrawing_;
};

// For tests: input from a string, output collected.
class StringConsole final : public PlainConsole {
 public:
  explicit StringConsole(std::string input = {}) : input_(std::move(input)) {}
  void write(std::string_view bytes) override;
  std::optional<unsigned char> waitKey() override { return readByte(); }
  std::optional<unsigned char> readByte() override;
  void counter(std::string_view textWithValue) override { pendingCounter_ = textWithValue; }
  void finishCounter() override;
  const std::string& output() const { return output_; }

 private:
  std::string input_;
  std::size_t position_ = 0;
  std::string output_;
  std::string pendingCounter_;
};

}  // namespace palvio::platform
