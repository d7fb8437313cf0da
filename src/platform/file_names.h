// Names in the data directory: DOS names matched ignoring case, and the names of the
// temporary files a replacement writes before it renames them into place.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace palvio::platform {

// ASCII letters compared without case; every other byte as it is.
bool sameDosName(std::string_view a, std::string_view b);

// The entry that `dosName` names: the exact spelling when present, else the smallest (in
// byte order, so the choice does not depend on the directory's order) of those that match
// ignoring case; nullopt when none does.
std::optional<std::string> matchDosName(std::span<const std::string> entries,
                                        std::string_view dosName);

// A temporary name no DOS name can collide with (".palvio-tmp-" and a suffix).
std::string temporaryName(unsigned processId, unsigned counter);
bool isTemporaryName(std::string_view name);

}  // namespace palvio::platform
