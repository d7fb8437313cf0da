/*
 * Turns a folder's resolved path into a data directory on the parent's file system.
 */
#include "platform/subdirectory.h"

#include <string>

#include "platform/file_system.h"

namespace palvio::platform {

std::optional<DataDir> subdirectory(const DataDir& parent, std::string_view name, bool create) {
  const std::string path = parent.directory() + "/" + parent.resolve(name);
  FileSystem& fs = parent.fileSystem();
  FileStatus st;
  if (fs.status(path, st) == 0) {
    if (!st.directory) return std::nullopt;
    return DataDir(path, fs);
  }
  // Reached on any failed status, not just a missing folder; makeDirectory then decides.
  if (!create || fs.makeDirectory(path) != 0) return std::nullopt;
  return DataDir(path, fs);
}

}  // namespace palvio::platform
