// The Web batch run (`palvio Web`): the tournament read from its files, its site built into
// web/, created when missing.
#pragma once

#include "platform/files.h"
#include "platform/plain_console.h"

namespace palvio::session {

// Exit status 0, or 1 after a message when the folder or a file could not be written.
int runWebBuild(platform::PlainConsole& console, platform::DataDir& files);

}  // namespace palvio::session
