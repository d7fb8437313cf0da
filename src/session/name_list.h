// The look-up's name list, read at start-up from the player database Palvio.DBA.
#pragma once

#include "platform/files.h"
#include "registration/name_database.h"

namespace palvio::session {

// Fills `list` from the head of Palvio.DBA, reading more of it only while the names need it. A
// missing database, or one whose first names run past platform::kMaxTextFileBytes, gives an
// empty list.
void loadNameDatabase(registration::NameList& list, platform::DataDir& files);

}  // namespace palvio::session
