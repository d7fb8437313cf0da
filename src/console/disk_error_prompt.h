// The disk-error prompt: the box that answers a device-level disk failure with Try again,
// Exit or Cancel, drawn straight into the screen cells and taken away again.
//
// The prompt runs in the middle of a file operation: it touches only the screen cells under
// its box (rows 9-17, columns 28-53, put back exactly before it answers) and the keyboard,
// never the text window, colours, cursor or window stack of the screen it interrupts.
#pragma once

#include <functional>

#include "console/console.h"
#include "platform/files.h"

namespace palvio::console {

// Shows the box for `kind` and reads keys until T, E or C (either case; C only when
// `offerCancel`) is typed; every other key, extended keys included, is ignored. Restores the
// cells and answers Retry, Abort or Fail.
platform::DiskAnswer diskErrorPrompt(Console& console, platform::DiskErrorKind kind,
                                     bool offerCancel = true);

// Wires the prompt to the file layer, with Cancel offered. Exit calls `onExit`, which gives
// the terminal back and ends the program; it must not return (should it return, the failed
// operation is answered with Abort).
void installDiskErrorPrompt(Console& console, platform::DataDir& files,
                            std::function<void()> onExit);
void removeDiskErrorPrompt(platform::DataDir& files);

}  // namespace palvio::console
