// Running the CUPS client programs (lpstat, lp) directly, never through a shell: the
// queue name is one argument however it is spelt.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace palvio::platform {

// Runs argv[0] (looked up in PATH) with the C locale, so that its messages can be parsed;
// stdin and stderr are /dev/null. Its standard output when it exits with status 0.
std::optional<std::string> outputOfCommand(std::span<const std::string> argv);

// Runs argv[0] (looked up in PATH) with `input` on its standard input; stdout and stderr
// are /dev/null. True when all of it was taken and the program exited with status 0.
bool feedCommand(std::span<const std::string> argv, std::string_view input);

}  // namespace palvio::platform
