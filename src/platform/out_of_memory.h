// The message every run prints when the memory for its tables cannot be had.
#pragma once

#include <cstdint>

#include "platform/plain_console.h"

namespace palvio::platform {

// " Memoria Insufficiente !!!" with the bytes the run needs and the largest free block.
void printOutOfMemory(PlainConsole& console, std::uint64_t needed, std::uint64_t largestFree);

}  // namespace palvio::platform
