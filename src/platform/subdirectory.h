// A folder inside a data directory as a data directory of its own, such as the published
// site's web/: its name matched ignoring case like every DOS name, and created on request.
#pragma once

#include <optional>
#include <string_view>

#include "platform/files.h"

namespace palvio::platform {

// The folder `name` of `parent`; nullopt when there is no such folder (or something else goes
// by that name) and `create` is false, or when it could not be created.
std::optional<DataDir> subdirectory(const DataDir& parent, std::string_view name, bool create);

}  // namespace palvio::platform
