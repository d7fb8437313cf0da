// The Windows error codes as the errno values the file layer classifies: a write-protected
// disk is EROFS, a drive or share that is not there ENXIO, a refusal EACCES, and so on.
#pragma once

namespace palvio::platform {

// `code` is a GetLastError() value.
int errnoFromSystemError(unsigned long code);

// Sets errno from GetLastError() and returns -1, the failure of a system-files call.
long failWithSystemError();

}  // namespace palvio::platform
