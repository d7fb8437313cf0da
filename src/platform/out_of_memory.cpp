/*
 * Formats both byte counts in decimal and passes the whole message to the console as a single
 * write.
 */
#include "platform/out_of_memory.h"

#include <string>

namespace palvio::platform {

void printOutOfMemory(PlainConsole& console, std::uint64_t needed, std::uint64_t largestFree) {
  console.write(" \r\n\r\n Memoria Insufficiente !!!\r\n Bisogno di " + std::to_string(needed) +
                " bytes, invece si hanno solo " + std::to_string(largestFree) + " liberi");
}

}  // namespace palvio::platform
