#include "platform/subdirectory.h"

#include <string>

#include "platform/system_files.h"

namespace palvio::platform {

std::optional<DataDir> subdirectory(const DataDir& parent, std::string_view name, bool create) {
  const std::string path = parent.directory() + "/" + parent.resolve(name);
  sys::FileStatus st;
  if (sys::status(path, st) == 0) {
    if (!st.directory) return std::nullopt;
    return DataDir(path);
  }
  if (!create || sys::makeDirectory(path) != 0) return std::nullopt;
  return DataDir(path);
}

}  // namespace palvio::platform
