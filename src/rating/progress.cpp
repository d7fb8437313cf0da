/*
 * Builds one console line from a stage's text, label and counter value.
 */
#include "rating/progress.h"

#include <string>

namespace palvio::rating {

void showCounter(platform::PlainConsole& console, std::string_view stageLine,
                 std::string_view label, int value) {
  // The leading carriage return makes each drawing start over the last one.
  std::string drawing = "\r";
  drawing += stageLine;
  drawing += "  ";
  drawing += label;
  drawing += std::to_string(value);
  console.counter(drawing);
}

}  // namespace palvio::rating
