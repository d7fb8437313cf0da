#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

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

// One directory for the whole run of a fuzz target: the engine's entry point has no state of
// its own to keep it in.
std::filesystem::path makeScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "palvio-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("palvio fuzz: cannot make a scratch directory");
    std::abort();
  }
  return pattern;
}

// One directory for the whole run of a fuzz target: the engine's entry point has no state of
// its own to keep it in.
class ScratchDirectory {
 public:
  ScratchDirectory() : path_(makeScratchDirectory()), files_(path_.string()) {}
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  platform::DataDir& lay(const std::vector<InputFile>& files) {
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      std::filesystem::remove_all(entry.path());
    for (const InputFile& file : files) {
      std::ofstream out(path_ / file.name, std::ios::binary | std::ios::trunc);
      out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    }
    return files_;
  }

 private:
  std::filesystem::path path_;
  platform::DataDir files_;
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
