#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/memory_file_system.h"

namespace palvio::fuzz {

namespace {

constexpr std::size_t kLongestDosName = 12;

bool isPlainDosName(std::string_view name) {
  const auto allowed = [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
  };
  return !name.empty() && name.size() <= kLongestDosName && std::ranges::all_of(name, allowed) &&
         !std::ranges::all_of(name, [](char c) { return c == '.'; });
}

// The files of one input, in memory: the targets read and write them through the file layer
// as on a disk, at memory's pace and with nothing left behind.
class ScratchDirectory {
 public:
  platform::DataDir& lay(const std::vector<InputFile>& files) {
    files_.reset();
    fileSystem_.emplace(kPath);
    for (const InputFile& file : files) fileSystem_->putFile(kPath + "/" + file.name, file.bytes);
    return files_.emplace(kPath, *fileSystem_);
  }

 private:
  inline static const std::string kPath = "/fuzz";
  std::optional<platform::MemoryFileSystem> fileSystem_;
  std::optional<platform::DataDir> files_;
};

}  // namespace

DirectoryInput splitDirectoryInput(std::string_view input) {
  DirectoryInput result;
  std::size_t mark = input.find(kFileMark);
  result.preamble = std::string(input.substr(0, mark));
  while (mark != std::string_view::npos) {
    const std::size_t nameStart = mark + kFileMark.size();
    const std::size_t lineEnd = input.find('\n', nameStart);
    if (lineEnd == std::string_view::npos) break;
    const std::size_t next = input.find(kFileMark, lineEnd + 1);
    const std::string_view name = input.substr(nameStart, lineEnd - nameStart);
    const std::size_t bytesEnd = next == std::string_view::npos ? input.size() : next;
    if (isPlainDosName(name))
      result.files.push_back(
          {std::string(name), std::string(input.substr(lineEnd + 1, bytesEnd - lineEnd - 1))});
    mark = next;
  }
  return result;
}

platform::DataDir& freshDirectory(const std::vector<InputFile>& files) {
  // The engine's entry point has no state of its own to keep the directory in.
  static ScratchDirectory scratch;
  return scratch.lay(files);
}

void requireNoFault(std::string_view target, const std::string& fault) {
  if (fault.empty()) return;
  std::fprintf(stderr, "palvio fuzz %.*s: %s\n", static_cast<int>(target.size()), target.data(),
               fault.c_str());
  std::abort();
}

}  // namespace palvio::fuzz
