// Saves that change several files together, with one commit point: the last file written.
//
// Each file is replaced whole and atomically (platform::DataDir). Until the last one stands,
// a failure puts the files already written back as they were, so that the tournament is
// either the old one or the new one; once the last is written the save stands.
#pragma once

#include <span>
#include <string_view>

#include "platform/files.h"

namespace palvio::core {

struct FileWrite {
  std::string_view name;
  std::string_view bytes;
};

// Writes `writes` in order. The old bytes of every file but the last are read first: one
// that is there and cannot be read stops the save before anything is written, since it could
// not be put back. When a write fails, the files before it get their old bytes back (or are
// removed when they were not there) and false is returned; the failure has been put to the
// disk-error prompt already.
[[nodiscard]] bool saveTogether(platform::DataDir& files, std::span<const FileWrite> writes);

}  // namespace palvio::core
