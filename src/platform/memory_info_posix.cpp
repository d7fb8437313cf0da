// The memory figures of a Linux system: /proc, the cgroup limits and the resource limits.
#include <fstream>
#include <iterator>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/clock.h"

namespace palvio::platform {

namespace {

constexpr std::string_view kCgroupRoot = "/sys/fs/cgroup";

std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::uint64_t> finiteLimit(int resource) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

// Every cgroup with a memory limit from the process's own up to the root of the hierarchy:
// a limit further up caps us just as well.
std::vector<MemoryFigures::CgroupLevel> cgroupLevels() {
  std::vector<MemoryFigures::CgroupLevel> levels;
  const std::optional<std::string> procCgroup = readText("/proc/self/cgroup");
  if (!procCgroup) return levels;
  std::optional<std::string> path = cgroupPathFromProcCgroup(*procCgroup);
  if (!path || path->find("/..") != std::string::npos) return levels;
  for (;;) {
    const std::string directory = std::string(kCgroupRoot) + *path;
    const std::optional<std::string> max = readText(directory + "/memory.max");
    const std::optional<std::string> current = readText(directory + "/memory.current");
    const std::optional<std::uint64_t> limit = max ? cgroupMemoryValue(*max) : std::nullopt;
    const std::optional<std::uint64_t> used = current ? cgroupMemoryValue(*current) : std::nullopt;
    if (limit && used) levels.push_back({*limit, *used});
    if (path->empty() || *path == "/") break;
    path->resize(path->rfind('/'));
  }
  return levels;
}

}  // namespace

std::uint64_t SystemMemoryInfo::largestFreeBlock() {
  MemoryFigures figures;
  if (const auto meminfo = readText("/proc/meminfo")) {
    figures.available = memAvailableFromMeminfo(*meminfo);
  }
  if (!figures.available) {
    // Without /proc: the free physical memory as the C library knows it.
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
      figures.available = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
  }
  figures.cgroupLevels = cgroupLevels();
  figures.addressSpaceLimit = finiteLimit(RLIMIT_AS);
  figures.dataLimit = finiteLimit(RLIMIT_DATA);
  if (figures.addressSpaceLimit || figures.dataLimit) {
    if (const auto status = readText("/proc/self/status")) {
      figures.addressSpaceUsed = kilobyteFieldFromStatus(*status, "VmSize");
      figures.dataUsed = kilobyteFieldFromStatus(*status, "VmData");
    }
  }
  return largestFreeBlockOf(figures);
}

}  // namespace palvio::platform
