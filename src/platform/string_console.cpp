/*
 * Stands in for a console in memory: writes append to one string, after any counter still pending,
 * and reads consume another.
 */
#include "platform/plain_console.h"

namespace palvio::platform {

void StringConsole::write(std::string_view bytes) {
  finishCounter();
  output_ += bytes;
}

std::optional<unsigned char> StringConsole::readByte() {
  if (position_ >= input_.size()) return std::nullopt;
  return static_cast<unsigned char>(input_[position_++]);
}

void StringConsole::finishCounter() {
  output_ += pendingCounter_;
  pendingCounter_.clear();
}

}  // namespace palvio::platform
