// The memory figures of Windows: what the system can still give and what the address space
// has left, whichever is less.
#include <windows.h>

#include "platform/clock.h"

namespace palvio::platform {

std::uint64_t SystemMemoryInfo::largestFreeBlock() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (GlobalMemoryStatusEx(&status) == 0) return 0;
  MemoryFigures figures;
  figures.available = status.ullAvailPhys;
  figures.addressSpaceLimit = status.ullTotalVirtual;
  figures.addressSpaceUsed = status.ullTotalVirtual - status.ullAvailVirtual;
  return largestFreeBlockOf(figures);
}

}  // namespace palvio::platform
