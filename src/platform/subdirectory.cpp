#include "platform/subdirectory.h"

#include <string>

#include <sys/stat.h>

namespace palvio::platform {

std::optional<DataDir> subdirectory(const DataDir& parent, std::string_view name, bool create) {
  const std::string path = parent.directory() + "/" + parent.resolve(name);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return std::nullopt;
    return DataDir(path);
  }
  if (!create || ::mkdir(path.c_str(), 0777) != 0) return std::nullopt;
  return DataDir(path);
}

}  // namespace palvio::platform
