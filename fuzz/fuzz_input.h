// How one fuzz input becomes the files of a tournament directory, the scratch directory the
// targets lay those files in, and how a target reports what it found.
//
// A directory input is text-like so that seeds can be read and edited: a preamble (the command
// line or the keys typed, as the target says), then for each file a line "#FILE <name>" and
// the file's bytes up to the next such mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace palvio::fuzz {

inline constexpr std::string_view kFileMark = "#FILE ";

struct InputFile {
  std::string name;
  std::string bytes;
};

struct DirectoryInput {
  std::string preamble;
  std::vector<InputFile> files;
};

// Names that are not plain DOS names (1 to 12 letters, digits, '.', '_' or '-', and not only
// dots) are dropped with their bytes, so that nothing is ever laid outside the directory.
DirectoryInput splitDirectoryInput(std::string_view input);

// The input of the fuzzing engine as bytes.
inline std::string_view asBytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Empties this process's scratch directory, kept in memory (a MemoryFileSystem), and lays
// `files` in it; the data directory stays valid until the next call.
platform::DataDir& freshDirectory(const std::vector<InputFile>& files);

// Prints the fault with the target's name and aborts, which the fuzzing engine records as a
// finding and the replay as a failure; does nothing when `fault` is empty.
void requireNoFault(std::string_view target, const std::string& fault);

}  // namespace palvio::fuzz
