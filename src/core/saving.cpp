#include "core/saving.h"

#include <tuple>
#include <vector>

namespace palvio::core {

namespace {

// Puts back the files that had been written; a failure here adds nothing to the one being
// reported.
void putBack(platform::DataDir& files, std::span<const FileWrite> written,
             const std::vector<platform::ReadResult>& old) {
  for (std::size_t i = written.size(); i-- > 0;) {
    if (old[i])
      std::ignore = files.replaceFile(written[i].name, *old[i]);
    else
      std::ignore = files.removeFile(written[i].name);
  }
}

}  // namespace

bool saveTogether(platform::DataDir& files, std::span<const FileWrite> writes) {
  if (writes.empty()) return true;
  std::vector<platform::ReadResult> old;
  old.reserve(writes.size() - 1);
  for (const FileWrite& write : writes.first(writes.size() - 1)) {
    old.push_back(files.readFile(write.name));
    if (!old.back() && !old.back().missing()) return false;
  }
  for (std::size_t i = 0; i < writes.size(); ++i) {
    if (!files.replaceFile(writes[i].name, writes[i].bytes)) {
      putBack(files, writes.first(i), old);
      return false;
    }
  }
  return true;
}

}  // namespace palvio::core
