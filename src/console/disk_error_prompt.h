// The disk-error prompt: the box that answers a device-level disk failure with Try again,
// Exit or Cancel, drawn straight into the screen cells and taken away again.
#pragma once

#include "console/console.h"
#include "platform/files.h"

namespace palvio::console {

// Shows the box for `kind`, reads T/E/C (C only when `offerCancel`), restores the cells.
platform::DiskAnswer diskErrorPrompt(Console& console, platform::DiskErrorKind kind,
                                     bool offerCancel = true);

// Wires the prompt to the file layer; Exit then ends the program at once with the terminal
// given back (`onExit` is called; it must not return).
void installDiskErrorPrompt(Console& console, platform::DataDir& files, void (*onExit)());
void removeDiskErrorPrompt(platform::DataDir& files);

}  // namespace palvio::console
