// The seam between the program and whatever shows the Screen and delivers keys.
//
// The ncursesw backend renders to a real terminal; the headless backend takes a scripted key
// queue for tests. Screens never talk to a backend except through this interface.
#pragma once

#include "platform/keys.h"

namespace palvio::platform {

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the current screen, then waits for the next key (no echo).
  virtual Key readKey() = 0;
  // True when a key is waiting to be read.
  virtual bool keyWaiting() = 0;
  // Shows the current screen without waiting.
  virtual void refresh() = 0;
};

}  // namespace palvio::platform
