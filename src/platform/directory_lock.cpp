/*
 * Writes the two-line refusal and returns, leaving the lock state untouched.
 */
#include "platform/directory_lock.h"

namespace palvio::platform {

void printLockFileNotAFile(PlainConsole& console) {
  // Byte 0x8A is "è" in code page 437.
  console.write(" Palvio.LCK in questa cartella non \x8A un file normale!!!\r\n");
  console.write(" Toglierlo (Palvio lo ricrea) e riprovare.\r\n\r\n");
}

}  // namespace palvio::platform
